/*
 * Slides an object between two local positions that Awake works out once, so Awake has to run
 * before the messages are of use. m_OnOpen holds the logical state: set-up, opening and closing
 * change it, while the State messages move the object without touching it. That is what lets
 * RestoreStateHikidashi find the way back after a hint view.
 */
#include "game/room/hikidashi_controller.hpp"

#include "engine/engine.hpp"
#include "game/room/mechanism.hpp"
#include "game/room/owner_label.hpp"

namespace game {

void HikidashiController::Describe(engine::TypeInfo<HikidashiController>& t) {
  t.Setting("Type", &HikidashiController::Type);
  t.Setting("m_MovePos", &HikidashiController::m_MovePos);
  t.Setting("m_MoveXYZPos", &HikidashiController::m_MoveXYZPos);
  t.Setting("m_OpenTime", &HikidashiController::m_OpenTime);
  t.Setting("m_CloseTime", &HikidashiController::m_CloseTime);
  t.Setting("m_OnOpenEvent", &HikidashiController::m_OnOpenEvent);
  t.Setting("m_EventNo", &HikidashiController::m_EventNo);
  t.Setting("m_OnSound", &HikidashiController::m_OnSound);
  t.Setting("m_SoundName", &HikidashiController::m_SoundName);
  t.Setting("m_OnNoSoundClose", &HikidashiController::m_OnNoSoundClose);
  t.Message("InitHikidashi", &HikidashiController::InitHikidashi);
  t.Message("OpenHikidashi", &HikidashiController::OpenHikidashi);
  t.Message("CloseHikidashi", &HikidashiController::CloseHikidashi);
  t.Message("OpenStateHikidashi", &HikidashiController::OpenStateHikidashi);
  t.Message("CloseStateHikidashi", &HikidashiController::CloseStateHikidashi);
  t.Message("RestoreStateHikidashi", &HikidashiController::RestoreStateHikidashi);
}

void HikidashiController::Awake() {
  m_PosBK = transform().localPosition();
  // Starting from the shut position keeps the other two axes. The setting is a coordinate, not a
  // distance: shut at (1, 2, 3) with Type z and m_MovePos 5 gives (1, 2, 5).
  m_OpenPos = m_PosBK;
  switch (Type) {
    case m_OpenDirection::x: m_OpenPos.x = m_MovePos; break;
    case m_OpenDirection::y: m_OpenPos.y = m_MovePos; break;
    case m_OpenDirection::z: m_OpenPos.z = m_MovePos; break;
    case m_OpenDirection::xyz: m_OpenPos = m_MoveXYZPos; break;
    default:
      // Both positions are equal at this point, so a later open still changes the state and sounds
      // but moves nowhere.
      engine().log().Error("content error: " + OwnerLabel(*this) + ": Type " +
                           std::to_string(static_cast<int>(Type)) + " is none of x 0, y 1, z 2, xyz 3; it stays shut");
      break;
  }
}

// Without m_OnSound the standard sound plays; the switch picks another sound and does not mute.
void HikidashiController::Sound() { PlayRoomSound(*this, m_OnSound ? m_SoundName : "PlayOpenHikidashiSound"); }

void HikidashiController::Pose(const glm::vec3& at) {
  // A tween left running would go on moving the object away from the new pose.
  StopTween(m_Tween);
  PlaceAt(&gameObject(), at);
}

void HikidashiController::MoveTo(const glm::vec3& to, float seconds) {
  // The other way's tween goes, so it neither fights this one nor completes later.
  StopTween(m_Tween);
  m_Tween = engine().tweens().Move(&gameObject(), this, to, seconds);
}

void HikidashiController::InitHikidashi() {
  m_OnOpen = OpenAtSetUp(m_OnOpenEvent, m_EventNo);
  Pose(m_OnOpen ? m_OpenPos : m_PosBK);
}

void HikidashiController::OpenHikidashi() {
  if (m_OnOpen) return;
  // Set before the slide ends, so a close in mid-slide is accepted. It starts from where the
  // drawer stands and still takes the full m_CloseTime.
  m_OnOpen = true;
  Sound();
  MoveTo(m_OpenPos, m_OpenTime);
}

void HikidashiController::CloseHikidashi() {
  if (!m_OnOpen) return;
  m_OnOpen = false;
  if (!m_OnNoSoundClose) Sound();
  MoveTo(m_PosBK, m_CloseTime);
}

void HikidashiController::OpenStateHikidashi() { Pose(m_OpenPos); }
void HikidashiController::CloseStateHikidashi() { Pose(m_PosBK); }
void HikidashiController::RestoreStateHikidashi() { Pose(m_OnOpen ? m_OpenPos : m_PosBK); }

}  // namespace game
