#pragma once
// Tweens: moves, turns, scales, colours and values over time, sequences and easing.
//
//   engine::TweenService& tweens = engine().tweens();
//   tweens.Move(door, this, {0, 1, 0}, 0.8f).SetEase(engine::Ease::Linear).OnComplete([this] { ... });
//
//   engine::Sequence s = tweens.NewSequence(this);
//   s.Append(tweens.ScaleTo(button, this, glm::vec3(1.2f), 0.05f));
//   s.Append(tweens.ScaleTo(button, this, glm::vec3(1.0f), 0.05f));
//   s.OnComplete([this] { m_OnButton = false; });
//
// Rules (tests rely on them):
// - A tween starts playing at once. Its clock counts from the frame it was made in: that frame's
//   tween step reads the start value (or the start waits for the delay) and moves nothing; each
//   later frame adds its frame time. A tween of d seconds therefore ends on the first frame at
//   least d seconds after the one that made it, like a delayed step.
// - Tweens step once per frame, in start order, in the engine's tween phase. A tween made by a
//   tween callback takes its first (zero) step in the same phase.
// - The start value is read when the tween starts (after its delay); loops and restarts go back
//   to that same start value.
// - The target object binds the tween: once the target is destroyed (or marked for destruction)
//   the tween is killed without completion. The owner component binds the callbacks: once the
//   owner is gone its callbacks are dropped, and the tween goes on moving its target. A null
//   owner means callbacks always run.
// - A later tween on the same property wins: when a tween starts, every older tween on that
//   property (same target and channel: a position coordinate, the rotation, the scale, a colour's
//   rgb or alpha, a float property) stops writing it. The older tween keeps its timing and
//   callbacks. "Rotate by" is additive: it neither takes the rotation from others nor loses it,
//   so overlapping turns add up.
// - On completion the end value is written before the completion callback runs.
// - Handles are weak: they may be kept after the tween ends; every call on an ended tween is a
//   no-op. Callbacks run under engine::Guard.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/color.hpp"
#include "engine/tween/easing.hpp"

namespace engine {

class Behaviour;
class Engine;
class Object;

namespace tween_detail {
struct Core;
struct Node;
struct SequenceNode;
}  // namespace tween_detail

enum class Space { Local, World };
enum class Axis { X = 0, Y = 1, Z = 2 };
// Shortest: the shortest way between the start and end orientations. Beyond360: the Euler
// angles themselves are interpolated from the start's (read back in 0..360), so a target of
// start + 360 turns once round.
enum class RotateMode { Shortest, Beyond360 };

// A weak handle to a tween or sequence.
class Tween {
 public:
  Tween() = default;

  // Not yet completed or killed, and its target not being destroyed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds played so far, delay included.
  double Elapsed() const;
  // One pass, without delay or loops.
  double Duration() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  // Seconds before the start; only before the tween has started.
  Tween& SetDelay(double seconds);
  // Number of passes; -1 plays endlessly. Each pass restarts from the start value.
  Tween& SetLoops(int loops);
  // false keeps the tween after its end, for Restart. Default true.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnComplete(std::function<void()> fn);
  // After every step that changed the value.
  Tween& OnUpdate(std::function<void()> fn);

  Tween& Pause();
  Tween& Play();
  // Back to the start value and playing from the beginning (with the delay unless told not to).
  Tween& Restart(bool includeDelay = true);
  // Stops the tween where it is; with `complete`, writes the end value and runs the completion
  // first. A no-op on a tween that has ended.
  void Kill(bool complete = false);

  explicit operator bool() const { return IsActive(); }

 protected:
  friend class TweenService;
  friend class Sequence;
  friend struct tween_detail::Core;
  Tween(std::weak_ptr<tween_detail::Core> core, std::uint32_t slot, std::uint32_t gen)
      : core_(std::move(core)), slot_(slot), gen_(gen) {}
  tween_detail::Node* node() const;

  std::weak_ptr<tween_detail::Core> core_;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

// A timeline of tweens and callbacks. A tween put in a sequence is driven by it: it must not have
// started yet, and its own Pause/Play/Restart are ignored (Kill still stops it). Items are placed
// when added; delays and loops of an item count as part of its length.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start of the item added last.
  Sequence& Join(const Tween& tween);
  // At `at` seconds from the start of the timeline.
  Sequence& Insert(double at, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  // Bound to the sequence's owner, like its other callbacks.
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);

 private:
  friend class TweenService;
  using Tween::Tween;
  tween_detail::SequenceNode* sequence() const;
};

class TweenService {
 public:
  explicit TweenService(Engine& engine);
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;
  ~TweenService();

  // Position to `to`.
  Tween Move(Object* target, Behaviour* owner, const glm::vec3& to, float duration, Space space = Space::Local);
  // One coordinate of the position; the others are left alone.
  Tween MoveAxis(Object* target, Behaviour* owner, Axis axis, float to, float duration, Space space = Space::Local);
  Tween MoveX(Object* target, Behaviour* owner, float to, float duration, Space space = Space::Local) {
    return MoveAxis(target, owner, Axis::X, to, duration, space);
  }
  Tween MoveY(Object* target, Behaviour* owner, float to, float duration, Space space = Space::Local) {
    return MoveAxis(target, owner, Axis::Y, to, duration, space);
  }
  Tween MoveZ(Object* target, Behaviour* owner, float to, float duration, Space space = Space::Local) {
    return MoveAxis(target, owner, Axis::Z, to, duration, space);
  }
  // Rotation to Euler angles (degrees).
  Tween RotateTo(Object* target, Behaviour* owner, const glm::vec3& euler, float duration,
                 Space space = Space::Local, RotateMode mode = RotateMode::Shortest);
  // Turns by Euler angles about the object's own axes, adding its share each step: overlapping
  // turns add up, and 1080 degrees turns three times.
  Tween RotateBy(Object* target, Behaviour* owner, const glm::vec3& euler, float duration);
  Tween ScaleTo(Object* target, Behaviour* owner, const glm::vec3& to, float duration);
  // A pulse of the scale: out by `punch` and back to the start scale. One vibration with
  // elasticity 0 goes out once and straight back. Linear easing unless set.
  Tween PunchScale(Object* target, Behaviour* owner, const glm::vec3& punch, float duration, int vibrato = 1,
                   float elasticity = 0.0f);
  // Through `points` in straight segments from the current position, at an even speed.
  Tween Path(Object* target, Behaviour* owner, std::vector<glm::vec3> points, float duration,
             Space space = Space::Local);

  // A colour property reached through `get`/`set`, which must only touch the target (they run for
  // as long as the target lives). `property` names the property for the later-wins rule (null:
  // the target's one colour).
  Tween ColorTo(Object* target, Behaviour* owner, std::function<Color()> get, std::function<void(Color)> set,
                const Color& to, float duration, const void* property = nullptr);
  // Only the alpha of such a property.
  Tween FadeTo(Object* target, Behaviour* owner, std::function<Color()> get, std::function<void(Color)> set,
               float alpha, float duration, const void* property = nullptr);
  // A float property, the same way (field of view, material values, blend-shape weights).
  Tween FloatTo(Object* target, Behaviour* owner, std::function<float()> get, std::function<void(float)> set,
                float to, float duration, const void* property = nullptr);
  // A plain float field of the target (a member of one of its components), read at the start and
  // written directly each step; the field is the property for the later-wins rule.
  Tween FloatTo(Object* target, Behaviour* owner, float* field, float to, float duration);
  // A value from `from` to `to`, handed to `onValue` every step. `onValue` is a callback of the
  // owner, and the owner's object is the target.
  Tween Value(Behaviour* owner, float from, float to, float duration, std::function<void(float)> onValue);

  Sequence NewSequence(Behaviour* owner);

  // Kills every tween whose target is `target` (nested ones included); with `complete` they
  // finish first. Returns how many.
  int KillTarget(const Object* target, bool complete = false);
  // Kills every tween started by `owner`.
  int KillOwner(const Behaviour* owner, bool complete = false);

  // Tweens and sequences playing at the top level (items of sequences not counted).
  std::size_t activeCount() const;

 private:
  Engine& engine_;
  std::shared_ptr<tween_detail::Core> core_;
};

}  // namespace engine
