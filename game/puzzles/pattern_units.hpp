#pragma once
// On-off pattern units: a set of room buttons that each show off or on by their colour. A tap
// toggles one button; OK compares the pattern with the answer. The switch boards
// (`UnitShikakeSwitchOshi15`, `UnitShikakeSwitchOshi18`) hold their answer as text and toggle
// in the middle of the push. Every button is off each time the screen is entered; the room
// buttons keep their colours after the screen is left, until the unit is next created.
#include <string>
#include <vector>

#include "engine/scene/color.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

struct PatternForm {
  // Toggle only; toggle and push; toggle and push when `m_OnMoveButton`; push and toggle when
  // the push-in ends (the switch boards, whose answer is a text of "0" and "1"); toggle and a
  // pulse of the scale to `m_ScaleValue` and back.
  enum class Press { Toggle, Push, PushWhenSet, Switch, Pulse };
  UnitForm unit;
  Press press = Press::Toggle;
  const char* offColor = "m_OffColor";
  const char* onColor = "m_OnColor";
};

class PatternUnit : public UnitShikake {
 public:
  static constexpr int BUTTON_OFF = 0;
  static constexpr int BUTTON_ON = 1;
  static constexpr char CONST_BUTTON_OFF = '0';
  static constexpr char CONST_BUTTON_ON = '1';

  // Settings.
  std::vector<int> m_Kaito;    // per button 0 (off) or 1 (on), compared over its own length
  std::string m_KaitoText;     // the switch boards' answer (the setting "m_Kaito")
  engine::Color32 m_OffColor{0, 0, 0, 0};
  engine::Color32 m_OnColor{0, 0, 0, 0};
  bool m_OnMoveButton = false;
  float m_ScaleValue = 1.2f;

  // Run-time state: BUTTON_OFF or BUTTON_ON per button.
  std::vector<int> m_InputAngo;

  void Awake() override;
  void ButtonProc(int buttonNo) override;
  void ClearColor();
  void ClearAngo() { ClearColor(); }
  bool CheckKaito() const;

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const PatternForm& f);

 protected:
  explicit PatternUnit(const PatternForm& form);
  bool CheckEntry() const override { return CheckKaito(); }
  void ResetEntry() override { ClearColor(); }

 private:
  void Toggle(int buttonNo);

  PatternForm form_;
};

template <class T>
void PatternUnit::DescribeFamily(engine::TypeInfo<T>& t, const PatternForm& f) {
  DescribeProtocol(t, f.unit);
  if (f.press == PatternForm::Press::Switch) Field(t, "m_Kaito", &PatternUnit::m_KaitoText);
  else Field(t, "m_Kaito", &PatternUnit::m_Kaito);
  Field(t, f.offColor, &PatternUnit::m_OffColor);
  Field(t, f.onColor, &PatternUnit::m_OnColor);
  if (f.press == PatternForm::Press::PushWhenSet) Field(t, "m_OnMoveButton", &PatternUnit::m_OnMoveButton);
  if (f.press == PatternForm::Press::Pulse) Field(t, "m_ScaleValue", &PatternUnit::m_ScaleValue);
}

namespace pattern_forms {
using F = PatternForm;
using G = UnitForm::Gate;
using P = UnitForm::Paths;
inline constexpr PatternForm kButtonColor8{
    .unit = {.gate = G::Int, .sound = true, .tagAnchor = true, .paths = P::Array, .parts = 8, .colours = true,
             .buttons = 8}};
inline constexpr PatternForm kButtonOshiColor9{
    .unit = {.gate = G::Int, .sound = true, .paths = P::Array, .parts = 9, .colours = true, .directions = 6,
             .moveValue = 0.01f, .buttons = 9},
    .press = F::Press::Push};
inline constexpr PatternForm kButtonOshiColor10{
    .unit = {.gate = G::Int, .sound = true, .tagAnchor = true, .paths = P::Array, .parts = 10, .colours = true,
             .directions = 6, .moveValue = 0.01f, .buttons = 10},
    .press = F::Press::PushWhenSet};
inline constexpr PatternForm kSwitchOshi15{
    .unit = {.gate = G::Int, .paths = P::Array, .parts = 15, .colours = true, .directions = 6, .buttons = 15},
    .press = F::Press::Switch, .offColor = "m_ButtonOffColor", .onColor = "m_ButtonOnColor"};
inline constexpr PatternForm kSwitchOshi18{
    .unit = {.gate = G::Int, .paths = P::Array, .parts = 18, .colours = true, .directions = 4, .buttons = 18},
    .press = F::Press::Switch, .offColor = "m_ButtonOffColor", .onColor = "m_ButtonOnColor"};
}  // namespace pattern_forms

using UnitShikakeButtonColor8 = UnitClass<PatternUnit, pattern_forms::kButtonColor8>;
using UnitShikakeButtonOshiColor9 = UnitClass<PatternUnit, pattern_forms::kButtonOshiColor9>;
using UnitShikakeButtonOshiColor10 = UnitClass<PatternUnit, pattern_forms::kButtonOshiColor10>;
using UnitShikakeSwitchOshi15 = UnitClass<PatternUnit, pattern_forms::kSwitchOshi15>;
using UnitShikakeSwitchOshi18 = UnitClass<PatternUnit, pattern_forms::kSwitchOshi18>;

}  // namespace game
