#pragma once
// The sound board: two volume sliders heard at once through the audio hub; the values reach the
// store only when the board is closed.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"  // reads CRef settings
#include "engine/ui/slider.hpp"

namespace game {

class AudioMixerController;

class SoundBoard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<SoundBoard>& t);

  void Awake() override;
  void Start() override;

  void OnValueChangeMusicSlider(float value);
  void OnValueChangeSoundSlider(float value);
  void OnCloseButton();

  engine::CRef<engine::Slider> m_MusicVolumeSlider;
  engine::CRef<engine::Slider> m_EffectVolumeSlider;
  engine::Ref m_CloseImageObj;
  engine::CRef<AudioMixerController> audioMixerController;
  bool m_OnButton = false;
};

}  // namespace game
