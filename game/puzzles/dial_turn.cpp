/*
 * Moves a dial between two angles over several frames. Start records the turn and sets m_OnKaiten,
 * which Update tests before it does anything. The move lock is a static of ApplicationController,
 * so one turn's end changes it for everyone.
 */
#include "game/puzzles/dial_turn.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.hpp"
#include "game/core/application_controller.hpp"

namespace game {

glm::vec3 DialEuler(DialAngle axis, float degrees) {
  switch (axis) {
    case DialAngle::y: return {0.0f, degrees, 0.0f};
    case DialAngle::z: return {0.0f, 0.0f, degrees};
    case DialAngle::x: break;
  }
  return {degrees, 0.0f, 0.0f};
}

void SetDialAngle(engine::Object& dial, DialAngle axis, float degrees) {
  dial.transform().SetLocalEulerAngles(DialEuler(axis, degrees));
}

float DialTurnDelta(float start, float end) {
  const float x = end - start;
  // Floor, unlike truncation, wraps negatives upwards: from 350 to 10, x is -340, the floor is -1
  // and the turn is +20.
  float d = std::clamp(x - std::floor(x / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool DialTurn::Start(engine::Object* dial, DialAngle axis, float start, float end) {
  if (dial == nullptr || dial->destroying()) return false;
  dial_ = dial;
  axis_ = axis;
  m_StartKakudo = start;
  m_EndKakudo = end;
  m_Timer = 0.0f;
  m_OnKaiten = true;
  ApplicationController::onMoveLock = true;
  return true;
}

bool DialTurn::Update(float dt, LockAtEnd atEnd) {
  if (!m_OnKaiten) return false;
  // At 60 frames a second each step adds about 0.133, so the turn ends in the eighth frame.
  m_Timer += dt * kSpeed;
  const bool ends = m_Timer > 1.0f;
  // Only the posing needs the dial; the ending below runs without it, or the lock would stay set.
  if (engine::Object* dial = dial_.get()) {
    // The end frame poses the end angle itself, so no rounding of start + d is left behind.
    const float angle =
        ends ? m_EndKakudo : m_StartKakudo + DialTurnDelta(m_StartKakudo, m_EndKakudo) * std::clamp(m_Timer, 0.0f, 1.0f);
    SetDialAngle(*dial, axis_, angle);
  }
  if (!ends) return false;
  m_OnKaiten = false;
  if (atEnd == LockAtEnd::Release) ApplicationController::onMoveLock = false;
  return true;
}

}  // namespace game
