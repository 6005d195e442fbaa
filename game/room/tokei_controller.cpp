/*
 * Turns two clock hands to angles worked out from the device's hour and minute. Awake fixes the
 * direction sign and the axis index, and Update uses both to set the angles outright, so no drift
 * builds up from one update to the next.
 */
#include "game/room/tokei_controller.hpp"

#include <string>

#include <glm/glm.hpp>

#include "engine/engine.hpp"
#include "game/room/mechanism.hpp"
#include "game/room/owner_label.hpp"

namespace game {

void TokeiController::Describe(engine::TypeInfo<TokeiController>& t) {
  t.Setting("Type", &TokeiController::Type);
  t.Setting("onGyakuKaiten", &TokeiController::onGyakuKaiten);
  t.Setting("hourObj", &TokeiController::hourObj);
  t.Setting("minuteObj", &TokeiController::minuteObj);
}

void TokeiController::Awake() {
  kaiten = onGyakuKaiten ? -1.0f : 1.0f;
  axis_ = static_cast<int>(Type);
  // The index later picks a component of a three-part vector, so a value outside 0 to 2 must be
  // replaced before Update runs.
  if (axis_ < 0 || axis_ > 2) {
    engine().log().Error("content error: " + OwnerLabel(*this) + ": Type " + std::to_string(axis_) +
                         " is none of x 0, y 1, z 2; the hands turn about x");
    axis_ = 0;
  }
  CheckPart(*this, hourObj, "hour hand hourObj");
  CheckPart(*this, minuteObj, "minute hand minuteObj");
}

void TokeiController::Update(float) {
  const engine::LocalTime now = engine().device().Now();
  const float h = static_cast<float>(now.hour);
  const float m = static_cast<float>(now.minute);
  // At 15:30 this is 450 + 15 = 465 degrees, which looks the same as 105, so 24-hour values need
  // no wrapping. The minute hand stands at 180. The reversed direction negates both.
  const float hourAngle = (h / 12.0f * 360.0f + m / 60.0f * 30.0f) * kaiten;
  const float minuteAngle = m / 60.0f * 360.0f * kaiten;
  const auto pose = [this](const engine::Ref& hand, float angle) {
    if (!hand) return;
    // The other two angles are set to zero, so a tilt given to a hand about those axes in the
    // scene is lost.
    glm::vec3 euler{0.0f};
    euler[axis_] = angle;
    hand->transform().SetLocalEulerAngles(euler);
  };
  pose(hourObj, hourAngle);
  pose(minuteObj, minuteAngle);
}

}  // namespace game
