#pragma once
// The cave: its controller below the room's "ShikakeObj" (the mimic and the collapsed spirit
// created by the progress, the hammer, the cracked walls, the bird ornament's socket, the stair
// water, the rope ladder, the number box's inner lid and the candle), its three scenes (the
// mimic put to sleep, the ladder shot down, the stair water running off), the two characters
// and the small close-ups of its screens.
#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/stage/spirit.hpp"
#include "game/stage/yosei_fukidashi.hpp"

namespace engine {
class Animator;
}

namespace game {

class Q47ShikakeDokutsu : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsu";  // below "ShikakeObj"

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsu>& t);

  void Awake() override;

  void InitProc();
  void OkiruMimic();
  void TaosuMimic();
  void OrosuNawabashigo();
  void SageruKaidanWater();
  void SetToriOkimono();
  void TatakuHibiWall1();
  void TatakuHibiWall2();
  void UnDispGetItemHammer();
  void DispEffCandleFire();
  void ResetPosUchiFuta();
  void DeleteMimic();
  void DispMimic();
  void DeleteCharaYosei();
  void DispCharaYosei();
  void DispEffSleep();
  void DispPachinko(const glm::vec3& position, const glm::vec3& rotation);
  void DispSuiminNoTama();
  void DispIshikoroTama();

  // Settings.
  engine::TemplateRef m_MimicPrefab;
  engine::TemplateRef m_CharaYoseiPrefab;
  engine::TemplateRef m_MoriYoseiShadowPrefab;
  engine::TemplateRef m_PachinkoPrefab;
  engine::TemplateRef m_SuiminTamaPrefab;
  engine::TemplateRef m_IshikoroTamaPrefab;
  engine::TemplateRef m_EffHitMimicSmokePrefab;
  engine::TemplateRef m_EffHitMatoPrefab;
  engine::TemplateRef m_EffSleepPrefab;
  engine::TemplateRef m_PlaySoundKaidanMizuPrefab;
  engine::Ref m_GetItemHammerObj;
  engine::Ref m_HibiWall1Obj;
  engine::Ref m_HibiWall2Obj;
  engine::Ref m_SetItemToriOkimonoObj;
  engine::Ref m_KaidanWaterObj;
  engine::Ref m_NawaBashigoObj;
  engine::Ref m_NawaBashigoOritaObj;
  engine::Ref m_NawaBashigoMatoObj;
  engine::Ref m_UchiFutaObj;
  engine::Ref m_EffCandleFireObj;

  // Run-time state.
  engine::Ref m_MimicObj;
  engine::Ref m_EffSleepObj;
  engine::Ref m_CharaYoseiObj;
  engine::Ref m_MoriYoseiShadowObj;
  engine::Ref m_PachinkoObj;
  engine::Ref m_SuiminTamaObj;
  engine::Ref m_IshikoroTamaObj;
  glm::vec3 m_KaidanWaterPosBK{0.0f};
  float m_UchiFutaPosYBK = 0.0f;

 private:
  engine::Co SleepShot();
  engine::Co LadderShot();
};

class Q47CharaMimic : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47CharaMimic>& t);

  void Awake() override;

  void InitMimic();
  void PlayAnimeOkiruMimic();
  void PlayAnimeAttack();
  void PlayAnimeSleep();

  engine::CRef<engine::Animator> m_Animator;

 private:
  void Trigger(const char* trigger);
};

// Of its three pieces, the first is shown.
class Q47CharaYoseiDokutsu : public FallenSpirit {
 public:
  Q47CharaYoseiDokutsu();
  static void Describe(engine::TypeInfo<Q47CharaYoseiDokutsu>& t);

  void InitDokutsuYosei() { PlayAnimeTaoreta(); }
};

// The mimic's close-up: a sleep pellet from the slingshot puts it to sleep; anything else and it
// bites.
class Q47ShikakeMimicScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeMimicScreen>& t);

  void OnMimicButton();

  bool m_OnButton = false;
};

// The rope ladder's close-up: a pebble from the slingshot knocks down its target.
class Q47ShikakeNawaBashigoScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeNawaBashigoScreen>& t);

  void OnNawaBashigoButton();

  bool m_OnButton = false;
};

// The cracked walls' close-up: the hammer breaks the first wall, then the second.
class Q47ShikakeHibiWallScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeHibiWallScreen>& t);

  void OnWallButton();

  bool m_OnButton = false;
};

// A help picture shown until the mimic sleeps.
class Q47ShikakeDokutsuHelpScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuHelpScreen>& t);

  void Awake() override;

  engine::Ref m_HelpImageObj;
};

// The cave spirit's speech bubble: the forest spirit's, under the cave's name.
class Q47ShikakeDokutsuYoseiFukidashiScreen final : public Q47ShikakeMoriYoseiFukidashiScreen {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuYoseiFukidashiScreen>& t) {
    t.Inherit<Q47ShikakeMoriYoseiFukidashiScreen>();
  }
};

// Screen 710's way on: to the pit (720) until the lever has closed it, then to the exit door
// (790), or past it once the door is open (900 with event 124, else 915).
class Q47Screen710ScreenButton720 : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47Screen710ScreenButton720>& t);

  void OnScreenButton();
};

}  // namespace game
