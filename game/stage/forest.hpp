#pragma once
// The forest's first stretch: its controller below the room's "ShikakeObj" (the two thorn
// thickets, the ghost tree and the spirit kept present by the progress, the slash of a cut and
// the shot that burns the tree), the ghost tree's close-up, its help picture and the ghost tree
// and spirit themselves.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/stage/spirit.hpp"

namespace engine {
class Animator;
class SoundPlayer;
}  // namespace engine

namespace game {

class Q47ShikakeMori : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeMori";  // below "ShikakeObj"

  static void Describe(engine::TypeInfo<Q47ShikakeMori>& t);

  void InitProc();
  void KaruIbara1();
  void KaruIbara2();
  void TaosuObakeTree();
  void DispCharaObakeTree();
  void DeleteCharaObakeTree();
  void DispCharaYosei();
  void DeleteCharaYosei();
  void DispPachinko();
  void DispHiNoTama();
  void DispEffSlash();

  // Settings.
  engine::Ref m_Ibara1Obj;
  engine::Ref m_Ibara2Obj;
  engine::TemplateRef m_EffSlashPrefab;
  engine::TemplateRef m_CharaObakeTreePrefab;
  engine::TemplateRef m_PachinkoPrefab;
  engine::TemplateRef m_HiNoTamaPrefab;
  engine::TemplateRef m_CharaYoseiPrefab;
  engine::TemplateRef m_MoriYoseiShadowPrefab;
  engine::TemplateRef m_EffHitObakeTreePrefab;

  // Run-time state.
  engine::Ref m_CharaObakeTreeObj;
  engine::Ref m_PachinkoObj;
  engine::Ref m_HiNoTamaObj;
  engine::Ref m_CharaYoseiObj;
  engine::Ref m_MoriYoseiShadowObj;

 private:
  void Cut(bool first);
  engine::Co Shot();
};

class Q47CharaObakeTree : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47CharaObakeTree>& t);

  void Awake() override;

  void InitObakeTree();
  void PlayAnimeAttack();
  void PlayAttackSound();
  void PlayAnimeMoeru();
  void AnimationEventEndMoeru();

  // Settings.
  engine::TemplateRef m_EffDeathObakeTreePrefab;

  engine::CRef<engine::Animator> m_Animator;
  engine::CRef<engine::SoundPlayer> m_AudioSource;
};

// Of its three pieces, the second is shown.
class Q47CharaYosei : public FallenSpirit {
 public:
  Q47CharaYosei();
  static void Describe(engine::TypeInfo<Q47CharaYosei>& t);

  void InitMoriYosei() { PlayAnimeTaoreta(); }
};

// The ghost tree's close-up: a tap with the slingshot selected and loaded with fire burns it;
// any other tap makes it strike out, and taps are held back for a second.
class Q47ShikakeObakeTreeScreen : public engine::Behaviour {
 public:
  static constexpr int kSlingshot = 22;
  static constexpr int kFireBall = 15;
  static constexpr int kBurned = 41;
  static constexpr double kAttackSeconds = 1.0;

  static void Describe(engine::TypeInfo<Q47ShikakeObakeTreeScreen>& t);

  void OnObakeTreeButton();

  bool m_OnButton = false;
};

// The help picture of the ghost tree's place, shown until the tree has burned.
class Q47ShikakeMoriHelpScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeMoriHelpScreen>& t);

  void Awake() override;

  engine::Ref m_HelpImageObj;
};

}  // namespace game
