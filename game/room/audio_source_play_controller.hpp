#pragma once
// Sound players placed in templates: one that plays once when its template is first shown, and
// a one-shot sound object that removes itself when its sound has ended.
#include "engine/audio/audio.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"

namespace game {

// When first enabled, unless sound is off, plays its own object's player at the effect volume.
class AudioSourcePlayController : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::CRef<engine::SoundPlayer> m_AudioSource;
  bool played_ = false;
};

// Destroys its own object in the first frame its player is not playing (with sound off, in its
// first frame).
class AutoDestroyPlaySoundObject : public engine::Behaviour {
 public:
  void Awake() override;
  void Update(float dt) override;

  engine::CRef<engine::SoundPlayer> m_AudioSource;
};

}  // namespace game
