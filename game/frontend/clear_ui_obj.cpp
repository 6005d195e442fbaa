#include "game/frontend/clear_ui_obj.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

using App = ApplicationController;
using frontend::Place;
using frontend::Show;

void ClearUIObj::Awake() {
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  if (canvas == nullptr) engine().log().Error("ClearUIObj: no object tagged 'CanvasUI'");
  frontend::FindChild(canvas, "ClearUIObj/ClearUICanvas/MyAdsBannerButton", m_ClearMyAdsBannerButtonObj, "ClearUIObj");
  frontend::FindChild(canvas, "ClearUIObj/ClearUICanvas/ClearButtonObj", m_ClearButtonObj, "ClearUIObj");
  frontend::FindChild(canvas, "ClearUIObj/ClearUICanvas/TolvanaBannerButton", m_TolvanaBannerButtonObj, "ClearUIObj");
  frontend::FindChild(canvas, "ClearUIObj/ClearUICanvas/LineBannerButton", m_LineBannerObj, "ClearUIObj");
}

void ClearUIObj::SetInitClearScreen() {
  // From the template each time, so a clear without the banner keeps no button moved up by an
  // earlier one. Read on the first call: the children's rects are placed by then.
  if (!templateRead_) {
    for (auto& p : placed_) {
      if (*p.object) p.templatePosition = (*p.object)->transform().localPosition();
    }
    templateRead_ = true;
  }
  for (const auto& p : placed_) Place(*p.object, p.templatePosition);
  if (App::onAspect919) {
    Place(m_ClearMyAdsBannerButtonObj, {0, 470, 0});
    Place(m_ClearButtonObj, {0, -340, 0});
    Place(m_TolvanaBannerButtonObj, {0, -500, 0});
  }
  Show(m_LineBannerObj, false);
  if (!HasLineBanner(engine().device().systemLanguage)) return;
  lineSwitch_.Check(*this, [this] {
    Show(m_LineBannerObj, true);
    if (App::onAspect919) {
      Place(m_LineBannerObj, {0, -399, 0});
      Place(m_ClearButtonObj, {0, -272, 0});
    } else {
      Place(m_ClearButtonObj, {0, -183, 0});
    }
  });
}

}  // namespace game
