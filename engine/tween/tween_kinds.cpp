// The kinds of single tweens: what each reads at its start and writes at each step.
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_core.hpp"

namespace engine {

using namespace tween_detail;

namespace {

// Supplies the concrete tweens that the core drives and the service calls that build them. A
// service call checks its arguments, fills a node with goal, duration, property key and channels,
// and hands it to Core::Adopt for a handle. Begin later captures the start value from the live
// target, and Write computes the value for an eased progress from that start and the goal; only
// the relative turn carries state from step to step. Writes to a shared property are limited by
// `owned`, the channels newer tweens have not taken. Write(0) has to bring back the start, because
// RewindPass relies on it.
constexpr std::uint32_t kAxisChannel[3] = {kPosX, kPosY, kPosZ};

glm::vec3 ReadPosition(const Object& o, Space space) {
  return space == Space::Local ? o.transform().localPosition() : o.transform().position();
}

// Writes the coordinates of `v` that `mask` allows.
void WritePosition(Object& o, Space space, const glm::vec3& v, std::uint32_t mask) {
  // With every channel taken by later tweens, the transform is not touched at all.
  if (mask == 0) return;
  Transform& t = o.transform();
  // Read afresh in the same space on each write, so coordinates outside the mask keep what other
  // tweens or game code gave them. With the object at (1, 2, 3), v = (9, 5, 9) and only kPosY set,
  // the result is (1, 5, 3).
  glm::vec3 p = ReadPosition(o, space);
  for (int i = 0; i < 3; ++i) {
    if (mask & kAxisChannel[i]) p[i] = v[i];
  }
  if (space == Space::Local) t.SetLocalPosition(p);
  else t.SetPosition(p);
}

// Serves both Move and MoveAxis. The whole vector is read and mixed either way; the owned channels
// decide which coordinates reach the object.
struct MoveTween : Tweener {
  glm::vec3 to{0.0f};
  Space space = Space::Local;
  glm::vec3 from{0.0f};

  bool Begin() override {
    Object* o = target.get();
    if (o == nullptr) return false;
    from = ReadPosition(*o, space);
    return true;
  }
  void Write(float e) override {
    // The target is resolved again on each write because it can be destroyed between steps. The
    // mix is not clamped, so a progress outside 0..1 carries the position past the start or the
    // goal.
    if (Object* o = target.get()) WritePosition(*o, space, glm::mix(from, to, e), owned);
  }
};

struct PathTween : Tweener {
  std::vector<glm::vec3> points;  // after the start point
  Space space = Space::Local;
  std::vector<glm::vec3> way;     // start, then the points
  std::vector<float> lengthTo;    // path length up to each waypoint

  bool Begin() override {
    Object* o = target.get();
    if (o == nullptr) return false;
    // Rebuilt from the live position, with `points` left intact. lengthTo runs parallel to `way`:
    // entry 0 is 0 and the last entry is the total length.
    way.clear();
    way.push_back(ReadPosition(*o, space));
    way.insert(way.end(), points.begin(), points.end());
    lengthTo.assign(way.size(), 0.0f);
    for (std::size_t i = 1; i < way.size(); ++i) lengthTo[i] = lengthTo[i - 1] + glm::length(way[i] - way[i - 1]);
    return true;
  }
  // Maps progress to distance along the path, which gives an even speed whatever the spacing of
  // the points. With a start at (0, 0, 0) and points (3, 0, 0) and (3, 1, 0), lengthTo is 0, 3, 4;
  // e = 0.875 gives d = 3.5, which falls in the second segment at u = 0.5, so (3, 0.5, 0). Needs
  // Begin to have filled `way`.
  glm::vec3 At(float e) const {
    // An empty point list leaves only the start, so the object stays where it was.
    if (way.size() < 2) return way.front();
    // Returns the last point itself, free of rounding in the lengths; a progress above 1 also
    // stops there instead of running on.
    if (e >= 1.0f) return way.back();
    const float total = lengthTo.back();
    if (total <= 0.0f) return way.back();
    const float d = std::max(0.0f, e) * total;
    // Finds the first waypoint at or beyond d. The bound on i keeps the last segment selected even
    // if rounding puts d past the end.
    std::size_t i = 1;
    while (i + 1 < way.size() && lengthTo[i] < d) ++i;
    const float seg = lengthTo[i] - lengthTo[i - 1];
    // A zero-length segment is picked when the first point equals the start and d is 0; taking u =
    // 1 avoids dividing by zero.
    const float u = seg > 0.0f ? (d - lengthTo[i - 1]) / seg : 1.0f;
    return glm::mix(way[i - 1], way[i], std::clamp(u, 0.0f, 1.0f));
  }
  void Write(float e) override {
    if (Object* o = target.get()) WritePosition(*o, space, At(e), owned);
  }
};

struct RotateToTween : Tweener {
  glm::vec3 euler{0.0f};
  Space space = Space::Local;
  RotateMode mode = RotateMode::Shortest;
  glm::quat from{1, 0, 0, 0};
  glm::quat to{1, 0, 0, 0};
  glm::vec3 fromEuler{0.0f};

  bool Begin() override {
    Object* o = target.get();
    if (o == nullptr) return false;
    from = space == Space::Local ? o->transform().localRotation() : o->transform().rotation();
    // Only Beyond360 uses these angles. Both forms of the start are kept because a quaternion
    // cannot tell 90 degrees from 450.
    fromEuler = EulerFromQuat(from);
    to = QuatFromEuler(euler);
    return true;
  }
  void Write(float e) override {
    Object* o = target.get();
    if (o == nullptr || (owned & kRotation) == 0) return;
    glm::quat q;
    // Mixing angles keeps whole turns: from 90 to 450 about one axis, e = 0.5 gives 270. The other
    // mode would see equal orientations there and not move. It also returns the stored ends
    // outside 0..1, so it cannot overshoot, while this mix can.
    if (mode == RotateMode::Beyond360) q = QuatFromEuler(glm::mix(fromEuler, euler, e));
    else if (e <= 0.0f) q = from;
    else if (e >= 1.0f) q = to;
    else q = glm::slerp(from, to, e);  // glm takes the shorter arc
    if (space == Space::Local) o->transform().SetLocalRotation(q);
    else o->transform().SetRotation(q);
  }
};

// Adds the turn made since the last step, about the object's own axes; the steps of one tween
// telescope to exactly its whole turn.
struct RotateByTween : Tweener {
  glm::vec3 euler{0.0f};
  // The progress whose turn is already in the object's rotation. It must change together with the
  // rotation, or the next step adds a wrong share.
  float applied = 0.0f;

  bool Begin() override {
    applied = 0.0f;
    return target.get() != nullptr;
  }
  void Write(float e) override {
    Object* o = target.get();
    // There is no test of `owned` here: this kind claims no channels, so `owned` says nothing
    // about whether it may write.
    if (o == nullptr || e == applied) return;
    // The angles are scaled before the quaternion is made, so 1080 degrees passes through all
    // three turns instead of collapsing to no rotation.
    const glm::quat before = QuatFromEuler(euler * applied);
    const glm::quat now = QuatFromEuler(euler * e);
    Transform& t = o->transform();
    // Takes out the share given so far and puts in the new one, on the right so that it acts about
    // the object's own axes. For 90 degrees about Y, going from 0.25 to 0.5 removes 22.5 and adds
    // 45, a net 22.5. A rewind to 0 takes this tween's share back out the same way.
    t.SetLocalRotation(t.localRotation() * glm::inverse(before) * now);
    applied = e;
  }
};

struct ScaleTween : Tweener {
  glm::vec3 to{1.0f};
  glm::vec3 from{1.0f};

  bool Begin() override {
    Object* o = target.get();
    if (o == nullptr) return false;
    from = o->transform().localScale();
    return true;
  }
  void Write(float e) override {
    Object* o = target.get();
    if (o != nullptr && (owned & kScale)) o->transform().SetLocalScale(glm::mix(from, to, e));
  }
};

// The punch's shape: keyframes 0, +1, -elasticity, ... decaying over `vibrato` swings, then 0;
// each segment eased in and out.
float PunchShape(float t, int vibrato, float elasticity) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  const int segments = vibrato + 1;
  const float x = t * static_cast<float>(segments);
  // The cap covers a t just below 1 whose product rounds up to `segments`, and keeps s + 1 a valid
  // key.
  const int s = std::min(static_cast<int>(x), segments - 1);
  const float u = x - static_cast<float>(s);
  auto key = [&](int i) {
    if (i <= 0 || i >= segments) return 0.0f;
    const float decay = 1.0f - static_cast<float>(i - 1) / static_cast<float>(vibrato);
    return (i % 2 == 1 ? 1.0f : -elasticity) * decay;
  };
  const float smooth = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
  return key(s) + (key(s + 1) - key(s)) * smooth;
}

struct PunchTween : Tweener {
  glm::vec3 punch{0.0f};
  int vibrato = 1;
  float elasticity = 0.0f;
  glm::vec3 from{1.0f};

  bool Begin() override {
    Object* o = target.get();
    if (o == nullptr) return false;
    from = o->transform().localScale();
    return true;
  }
  void Write(float e) override {
    Object* o = target.get();
    // The punch is added to the start scale, not multiplied: a start of 1 and a punch of 0.2 peak
    // at 1.2. The shape is 0 at both ends, so the end value is the start scale.
    if (o != nullptr && (owned & kScale)) o->transform().SetLocalScale(from + punch * PunchShape(e, vibrato, elasticity));
  }
};

struct ColorTween : Tweener {
  std::function<Color()> get;
  std::function<void(Color)> set;
  Color to;
  Color from;

  bool Begin() override {
    if (target.get() == nullptr) return false;
    from = get();
    return true;
  }
  void Write(float e) override {
    if ((owned & (kRgb | kAlpha)) == 0 || target.get() == nullptr) return;
    // The current colour is read on each step so that a channel this tween does not own is passed
    // back unchanged. That lets a fade and a newer colour change on one property run side by side.
    Color c = get();
    if (owned & kRgb) {
      c.r = from.r + (to.r - from.r) * e;
      c.g = from.g + (to.g - from.g) * e;
      c.b = from.b + (to.b - from.b) * e;
    }
    if (owned & kAlpha) c.a = from.a + (to.a - from.a) * e;
    set(c);
  }
};

struct FloatTween : Tweener {
  std::function<float()> get;
  std::function<void(float)> set;
  float to = 0;
  float from = 0;

  bool Begin() override {
    if (target.get() == nullptr) return false;
    from = get();
    return true;
  }
  void Write(float e) override {
    // A single value has nothing else to preserve, so unlike the colour the getter runs only in
    // Begin.
    if ((owned & kValue) && target.get() != nullptr) set(from + (to - from) * e);
  }
};

// As FloatTween, on the field itself: no calls through accessors in the step.
struct FieldTween : Tweener {
  // Not owned. It has to stay valid for as long as the target lives, since the target check is
  // what stands before each use of it.
  float* field = nullptr;
  float to = 0;
  float from = 0;

  bool Begin() override {
    if (target.get() == nullptr) return false;
    from = *field;
    return true;
  }
  void Write(float e) override {
    if ((owned & kValue) && target.get() != nullptr) *field = from + (to - from) * e;
  }
};

// Has no property, so it holds no key or channels and later tweens cannot take it over. A rewind
// also goes through Write and hands `from` to the callback.
struct ValueTween : Tweener {
  float from = 0;
  float to = 0;
  std::function<void(float)> onValue;

  bool Begin() override { return true; }
  void Write(float e) override {
    if (!onValue) return;
    const float v = from + (to - from) * e;
    // Goes through Call so that the callback is dropped once the owner is gone and runs under
    // Guard.
    Call([&] { onValue(v); });
  }
};

// Negative durations and NaN both fail the comparison and become 0, so a node's length is never
// negative.
float Seconds(float duration) { return duration > 0 ? duration : 0.0f; }

// A tween kind needs its target; the error names the kind.
bool Targeted(Engine& engine, const Object* target, const char* kind) {
  if (target != nullptr) return true;
  engine.log().Error(std::string("tween: ") + kind + " without a target");
  return false;
}

}  // namespace

// Like the other calls here, returns an empty handle on bad arguments. The node is filled in
// before Adopt, which takes ownership of it.
Tween TweenService::Move(Object* target, Behaviour* owner, const glm::vec3& to, float duration, Space space) {
  if (!Targeted(engine_, target, "Move")) return {};
  auto n = std::make_unique<MoveTween>();
  n->to = to;
  n->space = space;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = kPosX | kPosY | kPosZ;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::MoveAxis(Object* target, Behaviour* owner, Axis axis, float to, float duration, Space space) {
  if (!Targeted(engine_, target, "MoveAxis")) return {};
  auto n = std::make_unique<MoveTween>();
  const int i = static_cast<int>(axis);
  // The other two coordinates of the goal stay 0 and are mixed too, but the channel mask keeps
  // them from the object.
  n->to[i] = to;  // only this coordinate is written
  n->space = space;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = kAxisChannel[i];
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::Path(Object* target, Behaviour* owner, std::vector<glm::vec3> points, float duration, Space space) {
  if (!Targeted(engine_, target, "Path")) return {};
  auto n = std::make_unique<PathTween>();
  n->points = std::move(points);
  n->space = space;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = kPosX | kPosY | kPosZ;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::RotateTo(Object* target, Behaviour* owner, const glm::vec3& euler, float duration, Space space,
                             RotateMode mode) {
  if (!Targeted(engine_, target, "RotateTo")) return {};
  auto n = std::make_unique<RotateToTween>();
  n->euler = euler;
  n->space = space;
  n->mode = mode;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = kRotation;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::RotateBy(Object* target, Behaviour* owner, const glm::vec3& euler, float duration) {
  if (!Targeted(engine_, target, "RotateBy")) return {};
  auto n = std::make_unique<RotateByTween>();
  n->euler = euler;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = 0;  // additive: takes nothing from other tweens
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::ScaleTo(Object* target, Behaviour* owner, const glm::vec3& to, float duration) {
  if (!Targeted(engine_, target, "ScaleTo")) return {};
  auto n = std::make_unique<ScaleTween>();
  n->to = to;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = kScale;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::PunchScale(Object* target, Behaviour* owner, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
  if (!Targeted(engine_, target, "PunchScale")) return {};
  auto n = std::make_unique<PunchTween>();
  n->punch = punch;
  n->vibrato = std::max(1, vibrato);
  n->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  // PunchShape already eases each swing; the default ease on top would distort the timing of the
  // swings.
  n->ease = Ease::Linear;
  n->duration = Seconds(duration);
  n->key = target;
  n->channels = kScale;
  return core_->Adopt(std::move(n), target, owner);
}

namespace {

// A tween node of a property reached through a getter and a setter; null (logged) when the
// target or either accessor is missing.
template <class Node, class Get, class Set>
std::unique_ptr<Node> AccessedNode(Engine& engine, Object* target, Get get, Set set, float duration,
                                   const void* property, const char* kind) {
  if (!Targeted(engine, target, kind)) return nullptr;
  if (!get || !set) {
    engine.log().Error(std::string("tween: ") + kind + " without a getter and a setter");
    return nullptr;
  }
  auto n = std::make_unique<Node>();
  n->get = std::move(get);
  n->set = std::move(set);
  n->duration = Seconds(duration);
  // With no property given, the target itself is the key, so two float tweens on one target
  // without a property compete for the same claim even if their accessors reach different values.
  n->key = property ? property : target;
  return n;
}

}  // namespace

Tween TweenService::ColorTo(Object* target, Behaviour* owner, std::function<Color()> get, std::function<void(Color)> set,
                            const Color& to, float duration, const void* property) {
  auto n = AccessedNode<ColorTween>(engine_, target, std::move(get), std::move(set), duration, property, "ColorTo");
  if (!n) return {};
  n->to = to;
  n->channels = kRgb | kAlpha;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::FadeTo(Object* target, Behaviour* owner, std::function<Color()> get, std::function<void(Color)> set,
                           float alpha, float duration, const void* property) {
  auto n = AccessedNode<ColorTween>(engine_, target, std::move(get), std::move(set), duration, property, "FadeTo");
  if (!n) return {};
  // Only alpha is set in the goal; its rgb is never used because the tween claims kAlpha alone.
  n->to.a = alpha;
  n->channels = kAlpha;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::FloatTo(Object* target, Behaviour* owner, std::function<float()> get, std::function<void(float)> set,
                            float to, float duration, const void* property) {
  auto n = AccessedNode<FloatTween>(engine_, target, std::move(get), std::move(set), duration, property, "FloatTo");
  if (!n) return {};
  n->to = to;
  n->channels = kValue;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::FloatTo(Object* target, Behaviour* owner, float* field, float to, float duration) {
  if (!Targeted(engine_, target, "FloatTo")) return {};
  if (field == nullptr) {
    engine_.log().Error("tween: FloatTo without a field");
    return {};
  }
  auto n = std::make_unique<FieldTween>();
  n->field = field;
  n->to = to;
  n->duration = Seconds(duration);
  // The field's address is the key, so tweens on two fields of one object leave each other alone.
  n->key = field;
  n->channels = kValue;
  return core_->Adopt(std::move(n), target, owner);
}

Tween TweenService::Value(Behaviour* owner, float from, float to, float duration, std::function<void(float)> onValue) {
  auto n = std::make_unique<ValueTween>();
  n->from = from;
  n->to = to;
  n->onValue = std::move(onValue);
  n->duration = Seconds(duration);
  // Without an owner there is no target either. ValueTween's Begin allows that, since it reads
  // nothing from an object.
  return core_->Adopt(std::move(n), owner ? &owner->gameObject() : nullptr, owner);
}

}  // namespace engine
