/*
 * Routes sounds and sound settings to two players found in `Awake`: the music player on a tagged
 * object and the hub's own effect player. `Describe` builds a message and a clip setting for each
 * index of `kSoundNames`, so the name, the handler and the slot in `m_Clips` share one index, and
 * the sound handlers end in `PlaySound`. Volumes go through `CheckedVolume` before they reach a
 * player. `PlayAtEffectVolume` serves players outside the hub and reads the settings itself.
 */
#include "game/room/audio_mixer_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr std::size_t kSystemButtonTap = 1;
// Ties the index to the table: if the names are reordered, the build stops instead of giving
// another sound the irregular field name.
static_assert(AudioMixerController::kSoundNames[kSystemButtonTap] == "SystemButtonTap");

}  // namespace

float CheckedVolume(float volume, std::string_view what, engine::Log& log) {
  // Tested before the clamp, which cannot hold such a value because comparisons with it are false.
  if (std::isnan(volume)) {
    log.Warning(std::string(what) + " is not a number; 1 is used");
    return 1.0f;
  }
  const float held = std::clamp(volume, 0.0f, 1.0f);
  if (held != volume) log.Warning(std::string(what) + " " + std::to_string(volume) + " is outside 0..1; " + std::to_string(held) + " is used");
  return held;
}

void PlayAtEffectVolume(engine::SoundPlayer& player) {
  // The settings are read at each call, so a changed volume takes effect the next time the player
  // is started.
  if (App::soundOn == Const::Sound::SOUND_OFF) return;
  player.SetVolume(CheckedVolume(App::effectVolume, "effect volume", player.engine().log()));
  player.Play();
}

// Index 0, "Tap", gives "PlayTapSound"; an index past the table makes `at` throw.
std::string AudioMixerController::MessageName(std::size_t sound) {
  return "Play" + std::string(kSoundNames.at(sound)) + "Sound";
}

std::string AudioMixerController::FieldName(std::size_t sound) {
  if (sound == kSystemButtonTap) return "m_TapSystemButtonSound";
  return "m_" + std::string(kSoundNames.at(sound)) + "Sound";
}

// Each index gets its own `Play<I>`, since the handler takes no argument that could say which
// sound is meant.
template <std::size_t... I>
void AudioMixerController::DescribeSounds(engine::TypeInfo<AudioMixerController>& t, std::index_sequence<I...>) {
  (t.Message(MessageName(I), &AudioMixerController::template Play<I>), ...);
  (t.Setting(FieldName(I), &AudioMixerController::m_Clips, I), ...);
}

void AudioMixerController::Describe(engine::TypeInfo<AudioMixerController>& t) {
  t.Message("InitSoundVolume", &AudioMixerController::InitSoundVolume);
  t.Message("MuteSoundVolume", &AudioMixerController::MuteSoundVolume);
  t.Message("UnmuteSoundVolume", &AudioMixerController::UnmuteSoundVolume);
  // Sliders bind by message, so the volume setters answer as messages too.
  t.Message("SetMusicVolume", &AudioMixerController::SetMusicVolume);
  t.Message("SetEffectVolume", &AudioMixerController::SetEffectVolume);
  t.Message("SetMusicVolumeValue", &AudioMixerController::SetMusicVolumeValue);
  t.Message("SetEffectVolumeValue", &AudioMixerController::SetEffectVolumeValue);
  DescribeSounds(t, std::make_index_sequence<kSoundCount>{});
}

void AudioMixerController::Awake() {
  engine::Object* game = world().FindWithTag("GameController");
  m_MusicAudioSource = game ? game->GetComponent<engine::SoundPlayer>() : nullptr;
  if (!m_MusicAudioSource) engine().log().Error("AudioMixerController: no sound player on the object tagged 'GameController'");
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  if (!m_AudioSource) engine().log().Error("AudioMixerController: no sound player of its own; sounds play nothing");
}

void AudioMixerController::SetMute(bool mute) {
  if (m_MusicAudioSource) m_MusicAudioSource->SetMute(mute);
  if (m_AudioSource) m_AudioSource->SetMute(mute);
}

void AudioMixerController::InitSoundVolume() {
  // Any state other than `SOUND_ON` mutes. The volumes are still applied below, so unmuting later
  // only has to clear the mute.
  SetMute(App::soundOn != Const::Sound::SOUND_ON);
  SetMusicVolume(App::musicVolume);
  SetEffectVolume(App::effectVolume);
}

void AudioMixerController::MuteSoundVolume() {
  SetMute(true);
  // The music is stopped as well as muted, which is why `UnmuteSoundVolume` has to call `Play`.
  if (m_MusicAudioSource) m_MusicAudioSource->Stop();
}

void AudioMixerController::UnmuteSoundVolume() {
  SetMute(false);
  // On the title the music was stopped when it was shown, and stays so until play starts.
  if (App::nowScreenNo == 0) return;
  if (m_MusicAudioSource) m_MusicAudioSource->Play();
}

void AudioMixerController::SetMusicVolume(float volume) {
  const float v = CheckedVolume(volume, "music volume", engine().log());
  if (m_MusicAudioSource) m_MusicAudioSource->SetVolume(v);
}

void AudioMixerController::SetEffectVolume(float volume) {
  const float v = CheckedVolume(volume, "effect volume", engine().log());
  if (m_AudioSource) m_AudioSource->SetVolume(v);
}

void AudioMixerController::PlaySound(std::size_t sound) {
  // Tested before the clip is changed, so a call that can play nothing leaves the current sound
  // alone.
  if (!m_AudioSource || sound >= kSoundCount || m_Clips[sound].empty()) return;
  m_AudioSource->SetClip(m_Clips[sound]);
  m_AudioSource->Play();
}

}  // namespace game
