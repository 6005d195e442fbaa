#pragma once
// The beach's characters, created by the beach controller: the turtle, which lies on its back
// until it is rescued, swims off, comes back with a treasure box and leaves a shell; and the
// hermit crab, which guards an aeroplane part until it is given a new shell. Each sets its pose
// from the progress on its init message; their scenes run on their own steps and animations.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"

namespace engine {
class Animator;
}

namespace game {

class Q47CharaKame : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47CharaKame>& t);

  void Awake() override;

  void InitCharaKame();
  void SetDispTamatebako(bool shown);
  void SetTaikiPosOngaeshiMae();
  void PlayAnimeIdle();
  void PlayAnimeOkiagaru();
  void AnimationEventEndOrei();
  void MoveHamabeOngaeshi();
  void OpenTamatebakoFuta();
  void UnDispGetItemKai();

  // Settings.
  engine::Ref m_TamateBakoObj;
  engine::Ref m_TamateBakoFutaObj;
  engine::Ref m_GetItemKaiObj;
  engine::TemplateRef m_EffMizuShibukiPrefab;

  engine::CRef<engine::Animator> m_Animator;

 private:
  void Play(const char* state);
  void Trigger(const char* trigger);
  void SetLid(float x);
  engine::Co Leave();
};

class Q47CharaYadokari : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47CharaYadokari>& t);

  void Awake() override;

  void InitYadokari();
  void DispKaiObj();
  void UnDispPartsObj();
  void PlayAnimeAngry();
  void AnimationEventEndAngry();
  void PlayAnimeKoromogae();
  void AnimationEventEndTatisaru();

  // Settings.
  engine::Ref m_YadokariObj;
  engine::Ref m_PartsObj;
  engine::Ref m_KaiObj;
  engine::Ref m_ShadowObj;

  engine::CRef<engine::Animator> m_Animator;

 private:
  void Trigger(const char* trigger);
};

}  // namespace game
