/*
 * Holds small helpers with which drawers, doors and turning objects read their set-up event, send
 * sounds and set poses, so those classes share the handling of missing parts and running tweens.
 */
#include "game/room/mechanism.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/inventory/bar.hpp"
#include "game/room/owner_label.hpp"

namespace game {

bool OpenAtSetUp(bool onOpenEvent, int eventNo) {
  return onOpenEvent && ApplicationController::GetEventInfo(eventNo);
}

void PlayRoomSound(const engine::Behaviour& from, std::string_view message) { from.SendToTag(kAudioMixerTag, message); }

void StopTween(engine::Tween& tween) {
  tween.Kill();
  // The handle is emptied as well, so a second stop no longer refers to the old tween.
  tween = engine::Tween();
}

void PlaceAt(const engine::Ref& part, const glm::vec3& localPosition) { PlaceLocal(part.get(), localPosition); }

void TurnTo(const engine::Ref& part, const glm::quat& localRotation) {
  if (part) part->transform().SetLocalRotation(localRotation);
}

engine::Object* CheckPart(const engine::Behaviour& owner, const engine::Ref& part, std::string_view what) {
  engine::Object* o = part.get();
  // Just reports; the caller decides whether to go on without the part.
  if (o == nullptr) owner.engine().log().Error("content error: " + OwnerLabel(owner) + " has no " + std::string(what));
  return o;
}

}  // namespace game
