/*
 * Sends slider changes to the audio hub and keeps them in the program-wide volume fields. Awake
 * finds the hub first, then Start moves the sliders to the kept volumes. Each slider message is
 * checked, passed on and kept, and the close button writes both fields to the store.
 */
#include "game/frontend/sound_board.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/front_button.hpp"
#include "game/room/audio_mixer_controller.hpp"

namespace game {

using App = ApplicationController;
using Key = Const::PlayerPrefsKey;

void SoundBoard::Describe(engine::TypeInfo<SoundBoard>& t) {
  t.Setting("m_MusicVolumeSlider", &SoundBoard::m_MusicVolumeSlider);
  t.Setting("m_EffectVolumeSlider", &SoundBoard::m_EffectVolumeSlider);
  t.Setting("m_CloseImageObj", &SoundBoard::m_CloseImageObj);
  t.Message("OnValueChangeMusicSlider", &SoundBoard::OnValueChangeMusicSlider);
  t.Message("OnValueChangeSoundSlider", &SoundBoard::OnValueChangeSoundSlider);
  t.Message("OnCloseButton", &SoundBoard::OnCloseButton);
}

void SoundBoard::Awake() {
  engine::Object* hub = world().FindWithTag("AudioMixerController");
  audioMixerController = hub ? hub->GetComponent<AudioMixerController>() : nullptr;
  // Without the hub the board still works: the handlers skip the sound but go on keeping the
  // volumes.
  if (!audioMixerController) engine().log().Error("SoundBoard: no AudioMixerController on an object tagged 'AudioMixerController'");
}

void SoundBoard::Start() {
  if (engine::Slider* s = m_MusicVolumeSlider.get()) s->SetValue(App::musicVolume);
  if (engine::Slider* s = m_EffectVolumeSlider.get()) s->SetValue(App::effectVolume);
}

// A value sent by name may lie outside the slider's range; what is kept is what is heard.
void SoundBoard::OnValueChangeMusicSlider(float value) {
  const float volume = CheckedVolume(value, "music volume", engine().log());
  // The checked volume goes to the hub and the field alike, so the number saved later matches the
  // sound.
  if (AudioMixerController* hub = audioMixerController.get()) hub->SetMusicVolume(volume);
  App::musicVolume = volume;
}

void SoundBoard::OnValueChangeSoundSlider(float value) {
  const float volume = CheckedVolume(value, "effect volume", engine().log());
  if (AudioMixerController* hub = audioMixerController.get()) hub->SetEffectVolume(volume);
  App::effectVolume = volume;
}

void SoundBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_CloseImageObj.get(), Punch{}, [this] {
    engine::Store& store = engine().store();
    // The fields are read when this callback runs, not at the tap, so a slider moved in between is
    // saved too.
    store.SetFloat(Key::MusicVolume, App::musicVolume);
    store.SetFloat(Key::EffectVolume, App::effectVolume);
    store.Save();
    CloseBoard(*this);
  });
}

}  // namespace game
