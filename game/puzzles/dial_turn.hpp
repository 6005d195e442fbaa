#pragma once
// The turn of a room dial from one angle to the next: the dial units' dials, the safe dial, the
// clock hands and the cave's gimmick dials all turn this way. A turn takes 1/8 s, goes the short
// way about one local axis and holds the move lock (`onMoveLock`) while it runs, so that the move
// buttons, the hotspots and the item bar stay still.
//
// The owner keeps one DialTurn per dial that can turn at a time and drives it from its own
// Update(dt):
//
//   turn.Start(dial, Type, fromAngle, toAngle);  // at the press: takes the move lock
//   ...
//   void Update(float dt) override {
//     if (turn.Update(dt)) { /* the turn has just ended: a callback, the next step ... */ }
//   }
//
// Each frame the timer grows by dt x 8 and the dial's local Euler angles become, on `axis`,
// from + DialTurnDelta(from, to) x clamp(timer, 0, 1), and 0 on the other two axes. In the frame
// the timer passes 1 the dial is set to `to` exactly (the same angle modulo 360) and the turn
// ends. The end releases the move lock, also a lock that someone else held before the turn;
// LockAtEnd::Keep leaves it set, for an owner whose own solve has asked for a screen move while
// the dial turned (the lock must then hold until the move). Each owner decides which it passes.
//
// A dial that is missing (null, or gone from the room) has nothing to turn: Start returns false
// and neither the timer nor the lock changes. A dial destroyed halfway ends its turn on time.
#include <glm/glm.hpp>

#include "engine/scene/ref.hpp"

namespace engine {
class Object;
}

namespace game {

// The local axis a dial turns about. A value outside x..z turns about x.
enum class DialAngle { x = 0, y = 1, z = 2 };

// Local Euler angles with `degrees` on `axis` and 0 on the other two.
glm::vec3 DialEuler(DialAngle axis, float degrees);
// Poses `dial` at `degrees` about `axis` (the other two angles 0).
void SetDialAngle(engine::Object& dial, DialAngle axis, float degrees);
// The short way from `start` to `end`, in (-180, 180]: end - start wrapped into [0, 360), less
// 360 above 180. One step of -45 from -315 to 0 is -45, not +315.
float DialTurnDelta(float start, float end);

enum class LockAtEnd { Release, Keep };

class DialTurn {
 public:
  static constexpr float kSpeed = 8.0f;  // timer units a second: a turn lasts 1/8 s

  // Starts turning `dial` from `start` to `end` degrees about `axis` (a running turn is replaced)
  // and sets the move lock. False, with nothing changed, when there is no dial.
  bool Start(engine::Object* dial, DialAngle axis, float start, float end);
  // Advances a running turn by `dt` seconds; true in the frame it ends, when `atEnd` has decided
  // the move lock. Nothing happens while no turn runs.
  bool Update(float dt, LockAtEnd atEnd = LockAtEnd::Release);
  bool turning() const { return m_OnKaiten; }
  // The dial of the running (or last) turn; null when gone.
  engine::Object* dial() const { return dial_.get(); }

  float m_StartKakudo = 0.0f;  // the angles of the turn
  float m_EndKakudo = 0.0f;
  float m_Timer = 0.0f;        // from 0 to just over 1
  bool m_OnKaiten = false;     // a turn runs

 private:
  engine::Ref dial_;
  DialAngle axis_ = DialAngle::x;
};

}  // namespace game
