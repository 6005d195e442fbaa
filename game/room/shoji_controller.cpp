/*
 * Moves one or two panels between a closed position, taken from the scene in Awake, and an open
 * one from the settings. m_OnOpen holds the logical state, which SetInitProc, OpenShoji and
 * CloseHikidashi change; Slide animates the panels to it and Pose jumps. The two state methods
 * pose the panels without touching m_OnOpen, which lets RestoreStateShoji bring them back. Awake
 * has to run before a panel is moved, since it takes what it finds as closed.
 */
#include "game/room/shoji_controller.hpp"

#include "engine/engine.hpp"
#include "game/room/mechanism.hpp"

namespace game {

void ShojiController::Describe(engine::TypeInfo<ShojiController>& t) {
  t.Setting("m_Shoji1Obj", &ShojiController::m_Shoji1Obj);
  t.Setting("m_Shoji2Obj", &ShojiController::m_Shoji2Obj);
  t.Setting("m_OnDoubleShoji", &ShojiController::m_OnDoubleShoji);
  t.Setting("m_OpenPos1", &ShojiController::m_OpenPos1);
  t.Setting("m_OpenPos2", &ShojiController::m_OpenPos2);
  t.Setting("m_OpenTime", &ShojiController::m_OpenTime);
  t.Setting("m_CloseTime", &ShojiController::m_CloseTime);
  t.Setting("m_OnOpenSendMessage", &ShojiController::m_OnOpenSendMessage);
  t.Setting("m_OpenSendMessageTag", &ShojiController::m_OpenSendMessageTag);
  t.Setting("m_OpenSendMessage", &ShojiController::m_OpenSendMessage);
  t.Setting("m_OnOpenEvent", &ShojiController::m_OnOpenEvent);
  t.Setting("m_EventNo", &ShojiController::m_EventNo);
  t.Message("SetInitProc", &ShojiController::SetInitProc);
  t.Message("OpenShoji", &ShojiController::OpenShoji);
  t.Message("CloseHikidashi", &ShojiController::CloseHikidashi);
  t.Message("OpenStateShoji", &ShojiController::OpenStateShoji);
  t.Message("CloseStateShoji", &ShojiController::CloseStateShoji);
  t.Message("RestoreStateShoji", &ShojiController::RestoreStateShoji);
}

void ShojiController::Awake() {
  if (engine::Object* p = CheckPart(*this, m_Shoji1Obj, "panel m_Shoji1Obj")) m_Pos1BK = p->transform().localPosition();
  // With a single panel, m_Shoji2Obj is neither checked nor moved, even if it is set.
  if (!Double()) return;
  if (engine::Object* p = CheckPart(*this, m_Shoji2Obj, "panel m_Shoji2Obj (it is double)")) {
    m_Pos2BK = p->transform().localPosition();
  }
}

void ShojiController::Pose(bool open) {
  // A running tween would go on moving the panel away from the pose. Stopping it in the middle of
  // an opening also drops the message due at its end.
  StopTween(m_Tween1);
  StopTween(m_Tween2);
  PlaceAt(m_Shoji1Obj, open ? m_OpenPos1 : m_Pos1BK);
  if (Double()) PlaceAt(m_Shoji2Obj, open ? m_OpenPos2 : m_Pos2BK);
}

// The same sound serves both directions. The time is not scaled to the distance left: a close that
// interrupts a half-done opening is still given the whole m_CloseTime.
void ShojiController::Slide(bool open, float seconds) {
  PlayRoomSound(*this, "PlayOpenShojiSound");
  // The other way's tweens go, so that neither they nor their completion outlive this slide.
  StopTween(m_Tween1);
  StopTween(m_Tween2);
  auto& tweens = engine().tweens();
  if (m_Shoji1Obj) {
    m_Tween1 = tweens.Move(m_Shoji1Obj.get(), this, open ? m_OpenPos1 : m_Pos1BK, seconds);
    // The message hangs on the first panel's tween, so it goes out when that panel arrives, not
    // when the tap comes. Closing sends none.
    if (open && m_OnOpenSendMessage) {
      m_Tween1.OnComplete([this] { SendToTag(m_OpenSendMessageTag, m_OpenSendMessage); });
    }
  }
  if (Double() && m_Shoji2Obj) m_Tween2 = tweens.Move(m_Shoji2Obj.get(), this, open ? m_OpenPos2 : m_Pos2BK, seconds);
}

// Takes the state from the open event and shows it at once, without sound or message.
void ShojiController::SetInitProc() {
  m_OnOpen = OpenAtSetUp(m_OnOpenEvent, m_EventNo);
  Pose(m_OnOpen);
}

void ShojiController::OpenShoji() {
  // A repeated open is ignored, so it neither restarts the slide nor repeats the sound and
  // message. The state changes before the slide ends, so a close is accepted on the way.
  if (m_OnOpen) return;
  m_OnOpen = true;
  Slide(true, m_OpenTime);
}

void ShojiController::CloseHikidashi() {
  if (!m_OnOpen) return;
  m_OnOpen = false;
  Slide(false, m_CloseTime);
}

// On closed panels this shows them open while m_OnOpen stays false. OpenShoji would still act, and
// RestoreStateShoji would pose them closed.
void ShojiController::OpenStateShoji() { Pose(true); }
void ShojiController::CloseStateShoji() { Pose(false); }
void ShojiController::RestoreStateShoji() { Pose(m_OnOpen); }

}  // namespace game
