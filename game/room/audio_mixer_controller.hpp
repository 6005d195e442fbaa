#pragma once
// The audio hub. Every short sound of the game is the message "Play" + name + "Sound" to the
// object tagged `AudioMixerController`, played on its one effect player, so a new sound cuts the
// one still playing. The hub also applies the sound settings (on or off, the two volumes) to
// that player and to the music player of the object tagged `GameController`. It saves nothing:
// the menu keeps the settings.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
class Log;
}

namespace game {

// A volume from the settings or a slider held to 0..1, and 1 when it is not a number; a bad
// value is logged, naming `what`.
float CheckedVolume(float volume, std::string_view what, engine::Log& log);

// Plays a template's or component's own player at the effect volume, unless sound is off.
void PlayAtEffectVolume(engine::SoundPlayer& player);

class AudioMixerController : public engine::Behaviour {
 public:
  static constexpr std::size_t kSoundCount = 48;
  // The sounds in field order: "Play" + name + "Sound" plays the clip of "m_" + name + "Sound".
  static constexpr std::array<std::string_view, kSoundCount> kSoundNames{
      "Tap",          "SystemButtonTap",  "GetItem",        "ButtonTap",      "UnlockKey",      "LockKey",
      "BookTurnPage", "OpenMemo",         "OpenShikake",    "OpenDoor",       "OpenHikidashi",  "OpenHirakido",
      "OpenBox",      "OpenShoji",        "SetParts",       "Switch",         "SetItem",        "DialSwitch",
      "OpenSlide",    "Lever",            "Repair",         "PutMetal",       "Kinoko",         "Smoke",
      "OpenWall",     "OpenCork",         "OpenMakimono",   "CrashWall",      "Kusakari",       "Hashigo",
      "ShotPachinko", "HitMato",          "TurnPendant",    "HitFire",        "Putting",        "OpenTetsugoshi",
      "DetekuruSekihi", "Himawari",       "SunaNoUeDeMawasu", "Mimic",        "KowasuKibako",   "Habataki",
      "OtiruIshiTobira", "OtiruTeppan",   "KuzureruIshi",   "OpenGlass",      "OriruNawaBashigo", "SonicBomb"};
  // "Play" + name + "Sound".
  static std::string MessageName(std::size_t sound);
  // "m_" + name + "Sound", except the system button tap's "m_TapSystemButtonSound".
  static std::string FieldName(std::size_t sound);

  static void Describe(engine::TypeInfo<AudioMixerController>& t);

  void Awake() override;

  // Settings operations.
  void InitSoundVolume();
  void MuteSoundVolume();
  void UnmuteSoundVolume();
  void SetMusicVolume(float volume);
  void SetEffectVolume(float volume);
  void SetMusicVolumeValue(float volume) { SetMusicVolume(volume); }
  void SetEffectVolumeValue(float volume) { SetEffectVolume(volume); }

  // The sound at `sound` of kSoundNames on the effect player; a clip left empty plays nothing.
  void PlaySound(std::size_t sound);

  engine::CRef<engine::SoundPlayer> m_MusicAudioSource;
  engine::CRef<engine::SoundPlayer> m_AudioSource;
  // The clip names of the sounds, in kSoundNames order (settings named by FieldName).
  std::array<std::string, kSoundCount> m_Clips;

 private:
  template <std::size_t I>
  void Play() {
    PlaySound(I);
  }
  template <std::size_t... I>
  static void DescribeSounds(engine::TypeInfo<AudioMixerController>& t, std::index_sequence<I...>);
  void SetMute(bool mute);
};

}  // namespace game
