#pragma once
// Base of every component. The world calls the lifecycle hooks in this order: Awake (for a whole
// new tree, settings applied), OnEnable (on each activation), Start (once, at the start of the
// first frame step in which the component is active), Update (each frame while active),
// OnDisable (on each deactivation) and OnDestroy.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/message_name.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Behaviour;
class Engine;
class Object;
class Transform;
class World;
struct TypeDesc;
class Co;

enum class SendResult { Delivered, NoReceiver, BadArgument };
enum class Receiver { Required, Optional };

using StepId = unsigned long long;

namespace detail {
std::size_t NextComponentTypeSlot();
// A small number per C++ type asked for in component lookups, handed out on first use.
template <class T>
std::size_t ComponentTypeSlot() {
  static const std::size_t slot = NextComponentTypeSlot();
  return slot;
}
}  // namespace detail

// Whether one concrete component type converts to each type a lookup asks for: learnt with one
// dynamic_cast on the first lookup, so later lookups by type cost an index.
class TypeCasts {
 public:
  template <class T>
  bool Is(Behaviour& sample) {
    const std::size_t slot = detail::ComponentTypeSlot<T>();
    if (slot < known_.size() && known_[slot] != kUnknown) return known_[slot] == kYes;
    return Learn(slot, dynamic_cast<T*>(&sample) != nullptr);
  }

 private:
  static constexpr std::int8_t kUnknown = 0, kYes = 1, kNo = 2;
  bool Learn(std::size_t slot, bool is);
  std::vector<std::int8_t> known_;
};

class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Object& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Engine& engine() const;
  const TypeDesc& type() const { return *type_; }
  // This component as a T, or null; what GetComponent<T> asks of each component.
  template <class T>
  T* As() {
    if constexpr (requires(Behaviour* b) { static_cast<T*>(b); }) {
      if (casts_ == nullptr) return dynamic_cast<T*>(this);
      return casts_->Is<T>(*this) ? static_cast<T*>(this) : nullptr;
    } else {
      return dynamic_cast<T*>(this);  // an interface beside Behaviour
    }
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Messages from this component; the rules are World::Send's.
  SendResult Send(Object* target, const MessageName& name, const std::any& arg = {},
                  Receiver receiver = Receiver::Required) const;
  // To the first object carrying `tag`; a tag no object carries throws ContentError.
  void SendToTag(std::string_view tag, const MessageName& name, const std::any& arg = {},
                 Receiver receiver = Receiver::Required) const;
  // As SendToTag, but a missing tag is logged and reported as false.
  bool TrySendToTag(std::string_view tag, const MessageName& name, const std::any& arg = {},
                    Receiver receiver = Receiver::Required) const;

  // Delayed steps owned by this component: they end silently with it.
  StepId After(double seconds, std::function<void()> fn);
  StepId StartCoroutine(Co co);
  void StopStep(StepId id);
  void StopAllSteps();

 private:
  friend class World;
  friend class Object;
  Object* object_ = nullptr;
  const TypeDesc* type_ = nullptr;
  TypeCasts* casts_ = nullptr;  // the type's, shared by its components
  std::uint64_t order_ = 0;     // when it joined the world: the order of Start and Update
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool dead_ = false;
  bool startQueued_ = false;   // in the world's list of components to start
  bool inUpdateList_ = false;  // in the world's list of components to update
};

template <class T>
CRef<T>::CRef(T* component)
    : object_(component ? &component->gameObject() : nullptr), component_(component) {}

}  // namespace engine
