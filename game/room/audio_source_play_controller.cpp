/*
 * Both components look up the player on their own object in `Awake` and carry on if it is missing:
 * the first then plays nothing, the second destroys its object at its first update.
 */
#include "game/room/audio_source_play_controller.hpp"

#include "engine/engine.hpp"
#include "game/room/audio_mixer_controller.hpp"

namespace game {

namespace {

engine::SoundPlayer* OwnPlayer(const engine::Behaviour& b, const char* who) {
  auto* player = b.gameObject().GetComponent<engine::SoundPlayer>();
  if (player == nullptr) b.engine().log().Error(std::string(who) + ": no sound player on '" + b.gameObject().name() + "'");
  return player;
}

}  // namespace

void AudioSourcePlayController::Awake() { m_AudioSource = OwnPlayer(*this, "AudioSourcePlayController"); }

void AudioSourcePlayController::OnEnable() {
  if (played_) return;
  // Set even if no sound follows, so enabling the object again later does not start it.
  played_ = true;
  if (m_AudioSource) PlayAtEffectVolume(*m_AudioSource);
}

void AutoDestroyPlaySoundObject::Awake() { m_AudioSource = OwnPlayer(*this, "AutoDestroyPlaySoundObject"); }

void AutoDestroyPlaySoundObject::Update(float /*dt*/) {
  if (!m_AudioSource || !m_AudioSource->isPlaying()) world().Destroy(&gameObject());
}

}  // namespace game
