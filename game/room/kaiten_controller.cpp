/*
 * Turns an object about a pivot in per-frame steps. Kaiten resets the counters and stores the
 * callback, Update then adds a step on each frame until m_Angle reaches m_KaitenKakudo, and the
 * callback runs last. m_OnTurn is the switch between the two: while it is off, Update does
 * nothing. InitProc and SetInitProc drop a running turn together with its callback.
 */
#include "game/room/kaiten_controller.hpp"

#include <array>
#include <string>

#include "engine/engine.hpp"
#include "game/inventory/bar.hpp"
#include "game/room/mechanism.hpp"
#include "game/room/owner_label.hpp"

namespace game {

void KaitenController::Describe(engine::TypeInfo<KaitenController>& t) {
  t.Setting("m_KaitenGridObj", &KaitenController::m_KaitenGridObj);
  t.Setting("Type", &KaitenController::Type);
  t.Setting("m_KaitenKakudo", &KaitenController::m_KaitenKakudo);
  t.Setting("m_Sokudo", &KaitenController::m_Sokudo);
  t.Message("InitProc", &KaitenController::InitProc);
  t.Message("SetInitProc", &KaitenController::SetInitProc);
  // Content and the terminal start a turn with no one to call back.
  t.Message("Kaiten", &KaitenController::KaitenMessage);
}

void KaitenController::Awake() {
  static constexpr std::array<glm::vec3, 6> kAxes{
      glm::vec3{0, 1, 0}, glm::vec3{0, -1, 0}, glm::vec3{-1, 0, 0},
      glm::vec3{1, 0, 0}, glm::vec3{0, 0, 1},  glm::vec3{0, 0, -1}};
  const auto type = static_cast<std::size_t>(Type);
  if (type < kAxes.size()) {
    // Without a valid Type the member keeps its default, (0, 1, 0). A negative Type fails the
    // range test as well, since the cast makes it a huge number.
    m_Direction = kAxes[type];
  } else {
    engine().log().Error("content error: " + OwnerLabel(*this) + ": Type " + std::to_string(type) +
                         " is none of up 0 .. back 5; it turns about up");
  }
  CheckPart(*this, m_KaitenGridObj, "pivot m_KaitenGridObj");
  m_PosBK = transform().localPosition();
  m_RotateBK = transform().localRotation();
  m_OnTurn = false;
}

void KaitenController::PlaySound() { PlayRoomSound(*this, "PlayButtonTapSound"); }

void KaitenController::Stop() {
  m_OnTurn = false;
  m_KaitenCallback = nullptr;
}

// Leaves the object at the angle it has reached, unlike SetInitProc.
void KaitenController::InitProc() { Stop(); }

void KaitenController::SetInitProc() {
  Stop();
  // Turning about a pivot shifts the position as well as the rotation, so both have to be put
  // back.
  PlaceLocal(&gameObject(), m_PosBK);
  transform().SetLocalRotation(m_RotateBK);
}

void KaitenController::Kaiten(onKaitenComplete callback) {
  m_KaitenCallback = std::move(callback);
  PlaySound();
  // Written as a negation so that a NaN speed is caught too.
  if (!(m_Sokudo > 0)) {
    engine().log().Warning(OwnerLabel(*this) + ": m_Sokudo " + std::to_string(m_Sokudo) +
                           " is not above 0; the whole turn happens in one frame");
  }
  // Counting restarts but the object is not turned back: a 90 degree turn replaced after 36
  // degrees ends at 126 in total.
  m_Angle = 0;
  m_ZenkaiAngle = 0;
  m_AngleZoukabun = 0;
  m_OnTurn = true;
}

void KaitenController::TurnBy(float degrees) {
  // About the pivot where it stands in the world, so a moved parent does not shift the turn.
  if (m_KaitenGridObj) transform().RotateAround(m_KaitenGridObj->transform().position(), m_Direction, degrees);
}

void KaitenController::Update(float dt) {
  if (!m_OnTurn) return;
  m_ZenkaiAngle = m_Angle;
  // The speed is the share of the angle turned per second, so a turn takes about 1 / m_Sokudo
  // seconds whatever its size.
  m_AngleZoukabun = m_KaitenKakudo * dt * m_Sokudo;
  // A speed of 0 or less would never arrive: it ends at once instead.
  if (!(m_Sokudo > 0) || m_Angle + m_AngleZoukabun >= m_KaitenKakudo) {
    // The last step is cut to the remainder. With 90 degrees, speed 2 and 0.2 s frames the steps
    // are 36, 36 and then 18 instead of 36.
    TurnBy(m_KaitenKakudo - m_ZenkaiAngle);
    m_Angle = m_KaitenKakudo;
    m_OnTurn = false;
    // Taken out and cleared before the call, so the callback may start the next turn without its
    // new callback being wiped afterwards.
    onKaitenComplete done = std::move(m_KaitenCallback);
    m_KaitenCallback = nullptr;
    if (done) done();
    return;
  }
  TurnBy(m_AngleZoukabun);
  m_Angle += m_AngleZoukabun;
}

}  // namespace game
