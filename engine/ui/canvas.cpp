/*
 * Works out how large a canvas is in its own units. The device's pixel size is divided by a scale
 * that comes from the scaler on the same object, and that scale is derived from the mode, the
 * reference resolution and the screen. Nothing here is cached, so a changed device size or scaler
 * setting shows at the next call.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

namespace {

glm::vec2 DeviceScreen(Engine& engine) {
  const Device& d = engine.device();
  return glm::vec2(static_cast<float>(std::max(d.screenWidth, 0)),
                   static_cast<float>(std::max(d.screenHeight, 0)));
}

}  // namespace

void Canvas::Awake() { engine().ui().TrackCanvas(*this); }

glm::vec2 Canvas::screenSize() const { return DeviceScreen(engine()); }

float Canvas::scaleFactor() const {
  // A disabled scaler counts the same as none.
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

glm::vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

float CanvasScaler::ScaleFactor(Mode mode, glm::vec2 reference, glm::vec2 screen, float constant) {
  float s = 1.0f;
  switch (mode) {
    case Mode::ConstantPixelSize:
      s = constant;
      break;
    case Mode::MatchWidth:
      s = reference.x > 0 ? screen.x / reference.x : 1.0f;
      break;
    case Mode::MatchHeight:
      s = reference.y > 0 ? screen.y / reference.y : 1.0f;
      break;
    case Mode::Expand:
      // The smaller ratio wins, so neither side of the reference is cut off. A 1500x2001 screen
      // against 750x1334 gives ratios 2 and 1.5; at 1.5 the canvas is 1000x1334 units.
      s = reference.x > 0 && reference.y > 0 ? std::min(screen.x / reference.x, screen.y / reference.y)
                                             : 1.0f;
      break;
  }
  // Canvas::size() divides by this result, so a zero, negative or non-finite scale, as from a
  // screen of width 0, becomes 1.
  return std::isfinite(s) && s > 0 ? s : 1.0f;
}

float CanvasScaler::scaleFactor() const {
  return ScaleFactor(m_Mode, m_ReferenceResolution, DeviceScreen(engine()), m_ScaleFactor);
}

bool SettingCodec<CanvasScaler::Mode>::Read(const Json& j, CanvasScaler::Mode& out, ReadContext& ctx,
                                            const std::string& path) {
  using Mode = CanvasScaler::Mode;
  static constexpr std::pair<const char*, Mode> kNames[] = {
      {"ConstantPixelSize", Mode::ConstantPixelSize},
      {"MatchWidth", Mode::MatchWidth},
      {"MatchHeight", Mode::MatchHeight},
      {"Expand", Mode::Expand},
  };
  if (j.is_string()) {
    for (const auto& [name, mode] : kNames) {
      if (j.get<std::string>() == name) {
        out = mode;
        return true;
      }
    }
  }
  ctx.Error(path, "expected \"ConstantPixelSize\", \"MatchWidth\", \"MatchHeight\" or \"Expand\"");
  return false;
}

}  // namespace engine
