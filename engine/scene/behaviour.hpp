#pragma once
// Base of every component. The world calls the lifecycle hooks in this order: Awake (for a whole
// new tree, settings applied), OnEnable (on each activation), Start (once, at the start of the
// first frame step in which the component is active), Update (each frame while active),
// OnDisable (on each deactivation) and OnDestroy.
#include <any>
#include <functional>
#include <string_view>

#include "engine/scene/ref.hpp"

namespace engine {

class Engine;
class Object;
class Transform;
class World;
struct TypeDesc;
class Co;

enum class SendResult { Delivered, NoReceiver, BadArgument };
enum class Receiver { Required, Optional };

using StepId = unsigned long long;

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

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Messages from this component; the rules are World::Send's.
  SendResult Send(Object* target, std::string_view name, const std::any& arg = {},
                  Receiver receiver = Receiver::Required) const;
  // To the first object carrying `tag`; a tag no object carries throws ContentError.
  void SendToTag(std::string_view tag, std::string_view name, const std::any& arg = {},
                 Receiver receiver = Receiver::Required) const;
  // As SendToTag, but a missing tag is logged and reported as false.
  bool TrySendToTag(std::string_view tag, std::string_view name, const std::any& arg = {},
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
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool dead_ = false;
};

template <class T>
CRef<T>::CRef(T* component)
    : object_(component ? &component->gameObject() : nullptr), component_(component) {}

}  // namespace engine
