/*
 * Applies two one-time UI adjustments in Start: a canvas scaling mode worked out from the screen's
 * size, and the theme colour on an image.
 */
#include "game/ui/canvas_fit.hpp"

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/const.hpp"
#include "game/core/get_aspect.hpp"

namespace game {

engine::CanvasScaler::Mode SetCanvasScale::ModeFor(int screenWidth, int screenHeight) {
  using Mode = engine::CanvasScaler::Mode;
  const GetAspect aspect(screenWidth, screenHeight);
  // The first matching class wins, so the order of these tests matters for a size that passes more
  // than one. A size that passes none gets Expand.
  if (aspect.CheckAspect34()) return Mode::MatchHeight;
  if (aspect.CheckAspect12() || aspect.CheckAspect919()) return Mode::MatchWidth;
  if (aspect.CheckAspect4159() || aspect.CheckAspect23()) return Mode::MatchHeight;
  return Mode::Expand;
}

void SetCanvasScale::Start() {
  auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (scaler == nullptr) {
    engine().log().Error("SetCanvasScale: no CanvasScaler on '" + gameObject().name() + "'");
    return;
  }
  // The screen size is read once here, so a later change of size does not alter the mode.
  scaler->SetMode(ModeFor(engine().device().screenWidth, engine().device().screenHeight));
}

void SetThemeColor::Start() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) {
    engine().log().Error("SetThemeColor: no Image on '" + gameObject().name() + "'");
    return;
  }
  image->SetColor32(Const::ThemeColor::COLOR);
}

}  // namespace game
