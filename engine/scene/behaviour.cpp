/*
 * Connects a component to the rest of the engine: enabling and messages go through the world of
 * its object, and delayed steps go through the engine's scheduler with the component as their
 * owner. These calls start from object_, so a component must be attached to an object before it
 * uses them.
 */
#include "engine/scene/behaviour.hpp"

#include "engine/engine.hpp"

namespace engine {

std::size_t detail::NextComponentTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

// Growing the table marks the skipped slots unknown: learning slot 5 in an empty table leaves 0 to
// 4 to be learnt later.
bool TypeCasts::Learn(std::size_t slot, bool is) {
  if (slot >= known_.size()) known_.resize(slot + 1, kUnknown);
  known_[slot] = is ? kYes : kNo;
  return is;
}

Transform& Behaviour::transform() const { return object_->transform(); }
World& Behaviour::world() const { return object_->world(); }
Engine& Behaviour::engine() const { return object_->world().engine(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->MarkLayoutDirty();  // a layout group, scroll view or graphic switched on or off
  // Until the object is live and the component awoken, only the flag is kept.
  if (!object_->live_ || !awoken_) return;
  if (enabled && object_->activeInHierarchy()) world().EnableComponent(*this);
  // A component that was never told it is enabled is not told it is disabled.
  if (!enabled && enableCalled_) world().DisableComponent(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

SendResult Behaviour::Send(Object* target, const MessageName& name, const std::any& arg,
                           Receiver receiver) const {
  return world().Send(target, name, arg, receiver);
}

void Behaviour::SendToTag(std::string_view tag, const MessageName& name, const std::any& arg,
                          Receiver receiver) const {
  world().SendToTag(tag, name, arg, receiver);
}

bool Behaviour::TrySendToTag(std::string_view tag, const MessageName& name, const std::any& arg,
                             Receiver receiver) const {
  return world().TrySendToTag(tag, name, arg, receiver);
}

StepId Behaviour::After(double seconds, std::function<void()> fn) {
  return engine().scheduler().After(*this, seconds, std::move(fn));
}

StepId Behaviour::StartCoroutine(Co co) { return engine().scheduler().Start(*this, std::move(co)); }

void Behaviour::StopStep(StepId id) { engine().scheduler().Cancel(id); }

void Behaviour::StopAllSteps() { engine().scheduler().CancelOwner(this); }

}  // namespace engine
