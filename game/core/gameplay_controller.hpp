#pragma once
// Start of play, the two background loops (music from the forest on, waves on the beach) and
// the full-screen transition effect that stage scripts hide a screen change behind.
#include <functional>
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class SoundPlayer;
class TransitionEffect;
}

namespace game {

class GameplayController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GameplayController>& t);

  void Awake() override;

  void GameStart();
  void SetGameCamera();
  void PlayMusic();
  void ChangeMusicBGM();
  void ChangeMusicNamiOto();
  void StopMusic();
  void MoveGameClear() {}
  void StartTransition(std::function<void()> onStartTransitionComplete);
  void EndTransition(std::function<void()> onEndTransitionComplete);
  void EndTransitionNoCallback() { EndTransition(nullptr); }
  void SetCutoff();

  engine::CRef<engine::SoundPlayer> m_AudioSource;
  std::string m_BGMClip;
  std::string m_NamiOtoClip;
  bool m_OnPlayBGM = false;
  engine::Ref m_ItemCameraGrp;
  engine::CRef<engine::TransitionEffect> _transition;
  float _cutoff = 0;

 private:
  void SwitchLoop(bool music);
  engine::Object* RoomChild(const char* path) const;

  // Starts the wipe's cutoff tween; the running one is stopped first, so a stopped wipe's
  // callback never runs.
  engine::Tween& CutoffTween(float from, float to, float seconds);
  engine::Tween m_TransitionTween;
};

}  // namespace game
