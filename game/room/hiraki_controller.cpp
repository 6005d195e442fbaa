/*
 * Turns one or two leaves between a closed and an open rotation. Awake copies the settings into
 * leaves_ and computes both rotations there, so the other methods work from leaves_ alone and
 * later changes to the angle settings have no effect. m_OnOpen is the logical state; InitHiraki,
 * OpenHiraki and CloseHiraki change it, while the State messages pose the leaves and leave it as
 * it was.
 */
#include "game/room/hiraki_controller.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "game/room/mechanism.hpp"

namespace game {

namespace {

// The same orientation, within a hair.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace

void HirakiController::Describe(engine::TypeInfo<HirakiController>& t) {
  t.Setting("m_Hiraki1Obj", &HirakiController::m_Hiraki1Obj);
  t.Setting("m_Hiraki2Obj", &HirakiController::m_Hiraki2Obj);
  t.Setting("m_OnDoubleHiraki", &HirakiController::m_OnDoubleHiraki);
  t.Setting("m_OpenAngle1", &HirakiController::m_OpenAngle1);
  t.Setting("m_OpenAngle2", &HirakiController::m_OpenAngle2);
  t.Setting("m_OpenTime", &HirakiController::m_OpenTime);
  t.Setting("m_OnOpenEvent", &HirakiController::m_OnOpenEvent);
  t.Setting("m_EventNo", &HirakiController::m_EventNo);
  t.Setting("m_OnSound", &HirakiController::m_OnSound);
  t.Setting("m_SoundName", &HirakiController::m_SoundName);
  t.Setting("m_OnLocal", &HirakiController::m_OnLocal);
  t.Setting("m_OnNoSoundClose", &HirakiController::m_OnNoSoundClose);
  t.Message("InitHiraki", &HirakiController::InitHiraki);
  t.Message("OpenHiraki", &HirakiController::OpenHiraki);
  t.Message("CloseHiraki", &HirakiController::CloseHiraki);
  t.Message("OpenStateHiraki", &HirakiController::OpenStateHiraki);
  t.Message("CloseStateHiraki", &HirakiController::CloseStateHiraki);
  t.Message("RestoreStateHiraki", &HirakiController::RestoreStateHiraki);
}

void HirakiController::Awake() {
  leaves_[0].obj = m_Hiraki1Obj;
  leaves_[0].openAngle = m_OpenAngle1;
  leaves_[1].obj = m_Hiraki2Obj;
  leaves_[1].openAngle = m_OpenAngle2;
  // A missing leaf is logged but does not stop the set-up; the loops and TurnTo skip it, so the
  // other leaf of a double door still works.
  CheckPart(*this, m_Hiraki1Obj, "leaf m_Hiraki1Obj");
  if (m_OnDoubleHiraki) CheckPart(*this, m_Hiraki2Obj, "leaf m_Hiraki2Obj (it is double)");
  for (std::size_t i = 0; i < LeafCount(); ++i) {
    Leaf& leaf = leaves_[i];
    if (!leaf.obj) continue;
    // Read back, the angles already lie in 0..360.
    const glm::vec3 closed = leaf.obj->transform().localEulerAngles();
    (i == 0 ? m_HirakiRotationBK1 : m_HirakiRotationBK2) = closed;
    // Both rotations are kept as quaternions, so the open one can be composed from the closed one
    // and the current pose compared with it.
    leaf.closed = engine::QuatFromEuler(closed);
    // A local door opens to its closed angles turned about its own axes, where its turn ends.
    leaf.open = m_OnLocal ? leaf.closed * engine::QuatFromEuler(leaf.openAngle) : engine::QuatFromEuler(leaf.openAngle);
  }
}

void HirakiController::SoundProc() { PlayRoomSound(*this, m_OnSound ? m_SoundName : "PlayOpenHirakidoSound"); }

void HirakiController::PoseAll(bool open) {
  for (std::size_t i = 0; i < LeafCount(); ++i) {
    Leaf& leaf = leaves_[i];
    // Stopped first, or a running turn would carry the leaf out of the pose set here.
    StopTween(leaf.tween);
    TurnTo(leaf.obj, open ? leaf.open : leaf.closed);
  }
}

void HirakiController::InitHiraki() {
  m_OnOpen = OpenAtSetUp(m_OnOpenEvent, m_EventNo);
  PoseAll(m_OnOpen);
}

void HirakiController::OpenHiraki() {
  // A repeated open neither sounds again nor restarts the turn.
  if (m_OnOpen) return;
  m_OnOpen = true;
  SoundProc();
  auto& tweens = engine().tweens();
  for (std::size_t i = 0; i < LeafCount(); ++i) {
    Leaf& leaf = leaves_[i];
    if (!leaf.obj) continue;
    StopTween(leaf.tween);
    engine::Object* o = leaf.obj.get();
    // An open angle of 200 has the same end pose as 160 the other way, so the end pose alone
    // cannot tell the direction; turning by the angle can. That adds up correctly just from the
    // closed pose, hence the test. The dot product is the cosine of half the angle between the
    // two, so they count as equal within about 0.16 degrees.
    if (m_OnLocal && SameRotation(o->transform().localRotation(), leaf.closed)) {
      // From the closed pose the turn adds the open angles, the whole way (beyond 180 too).
      leaf.tween = tweens.RotateBy(o, this, leaf.openAngle, m_OpenTime);
    } else {
      // Elsewhere (a close cut short) it heads for the open pose itself.
      leaf.tween = tweens.RotateTo(o, this, engine::EulerFromQuat(leaf.open), m_OpenTime);
    }
  }
}

void HirakiController::CloseHiraki() {
  if (!m_OnOpen) return;
  m_OnOpen = false;
  if (!m_OnNoSoundClose) SoundProc();
  auto& tweens = engine().tweens();
  for (std::size_t i = 0; i < LeafCount(); ++i) {
    Leaf& leaf = leaves_[i];
    if (!leaf.obj) continue;
    StopTween(leaf.tween);
    // Closing has no time of its own and uses m_OpenTime. It heads for the closed pose from
    // wherever the leaf stands, so it may cut an opening short.
    leaf.tween = tweens.RotateTo(leaf.obj.get(), this, engine::EulerFromQuat(leaf.closed), m_OpenTime);
  }
}

void HirakiController::OpenStateHiraki() { PoseAll(true); }
void HirakiController::CloseStateHiraki() { PoseAll(false); }
// Goes straight to the end pose of the logical state, even if a hint view interrupted a turn
// halfway.
void HirakiController::RestoreStateHiraki() { PoseAll(m_OnOpen); }

}  // namespace game
