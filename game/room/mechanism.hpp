#pragma once
// What the room's moving parts share: the set-up rule by event, the sound message, poses set at
// once, and stopping a running tween so that a new pose wins with no stale completion.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/tween/tween.hpp"

namespace game {

inline constexpr const char* kAudioMixerTag = "AudioMixerController";

// The room part opens at set-up: its rule is on and its event is set.
bool OpenAtSetUp(bool onOpenEvent, int eventNo);
// Sends a sound message ("PlayOpenHikidashiSound") to the audio hub.
void PlayRoomSound(const engine::Behaviour& from, std::string_view message);
// Stops a tween where it stands, without its completion.
void StopTween(engine::Tween& tween);
// Poses at once; nothing for a missing part.
void PlaceAt(const engine::Ref& part, const glm::vec3& localPosition);
void TurnTo(const engine::Ref& part, const glm::quat& localRotation);
// The configured part, or null with a content error logged.
engine::Object* CheckPart(const engine::Behaviour& owner, const engine::Ref& part, std::string_view what);

}  // namespace game
