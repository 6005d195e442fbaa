#pragma once
// The beach: its controller below the room's "ShikakeObj" (the three characters kept present by
// the progress, the beach ball, the float ring and the cooler box), the cooler box's button
// lock and the hermit crab's close-up.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/puzzles/pattern_units.hpp"

namespace game {

class Q47ShikakeSunahama : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeSunahama";  // below "ShikakeObj"

  static void Describe(engine::TypeInfo<Q47ShikakeSunahama>& t);

  void InitProc();
  void DispCoolerBoxButtonGrp();
  void UnDispCoolerBoxButtonGrp();
  void TurnBeachBall();
  void TurnUkiwa();
  void OpenCoolerBoxFuta();
  void NezumiNageruMission();
  void DispCharaNezumi();
  void DeleteCharaNezumi();
  void DispCharaKame();
  void DeleteCharaKame();
  void DispCharaYadokari();
  void DeleteCharaYadokari();

  // Settings.
  engine::TemplateRef m_CharaNezumiPrefab;
  engine::TemplateRef m_CharaKamePrefab;
  engine::TemplateRef m_CharaYadokariPrefab;
  engine::Ref m_BeachBallObj;
  engine::Ref m_UkiwaObj;
  engine::Ref m_CoolerBoxButtonGrpObj;
  engine::Ref m_CoolerBoxButtonObj;

  // Run-time state.
  engine::Ref m_CharaNezumiObj;
  engine::Ref m_CharaKameObj;
  engine::Ref m_CharaYadokariObj;
  int m_TurnCount = 0;
  int m_UkiwaTurnCount = 0;

 private:
  void Turn(const engine::Ref& part, const char* setting, int& count, int savesAt, int eventNo, float degrees);
  engine::Co OpenCoolerBox(engine::Ref lock);
  engine::Co LetterScene();
};

// The cooler box's lock: twelve buttons of the beach controller, each lit or dark; OK compares
// the pattern with the answer. A press toggles a button and pulses it.
class Q47ShikakeCoolerBoxScreen final : public PatternUnit {
 public:
  Q47ShikakeCoolerBoxScreen();
  static void Describe(engine::TypeInfo<Q47ShikakeCoolerBoxScreen>& t);

  void Awake() override;
  void OnDestroy() override;

  engine::Ref m_ShikakeSunahamaObj;
};

// The hermit crab's close-up: the crab takes the shell (item 7) or gets angry.
class Q47ShikakeYadokariScreen : public engine::Behaviour {
 public:
  static constexpr int kShell = 7;

  static void Describe(engine::TypeInfo<Q47ShikakeYadokariScreen>& t);

  void Awake() override;

  void OnYadokariButton();
  void OnKaiButton();

  engine::Ref m_CharaYadokariObj;

 private:
  void GiveShell();
};

namespace pattern_forms {
inline constexpr PatternForm kCoolerBox{
    .unit = {.gate = UnitForm::Gate::Int, .parts = 12, .colours = true, .buttons = 12},
    .press = PatternForm::Press::Pulse};
}  // namespace pattern_forms

}  // namespace game
