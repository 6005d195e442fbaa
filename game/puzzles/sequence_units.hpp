#pragma once
// Sequence-entry units: each press adds its button's code to the entry (room buttons that sink
// in or swell, two on-screen buttons, or a crank turned a full turn left or right), a row of
// guide dots shows how many codes stand in it, and OK compares it with the answer. The press
// after a full entry starts a new one. `UnitShikakeButtonOshi6` keeps the last six presses
// instead (a sliding window, no dots). No class keeps its entry across visits.
//
// An answer of length 0 makes an entry of no slots: a press still sounds and animates but
// stores nothing, and OK succeeds, gate permitting.
#include <vector>

#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "game/puzzles/dial_turn.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace engine {
class Image;
class SoundPlayer;
}  // namespace engine

namespace game {

struct SequenceForm {
  enum class Press { Record, Push, Pulse, Turn };
  UnitForm unit;
  const char* answer = "m_Kaito";  // the answer's setting name ("m_Kaito" or "m_Ango")
  int answerLength = 6;            // zeros in a new component's answer
  Press press = Press::Push;
  const char* scaleSetting = nullptr;  // the pulse size's setting name
  float scale = 1.0f;
  bool window = false;      // the last six presses, no dots
  bool hidesGuide = false;  // "GuideObj" hidden on success too
};

class SequenceUnit : public UnitShikake {
 public:
  static constexpr int CONST_LEFT = 1;
  static constexpr int CONST_RIGHT = 2;
  static constexpr int CONST_UP = 3;
  static constexpr int CONST_DOWN = 4;
  static constexpr int kWindow = 6;

  // Settings.
  std::vector<int> m_Kaito;  // the answer: codes in pressing order (the setting `form.answer`)
  engine::Color32 m_GuideColorOn{0, 0, 0, 0};
  engine::Color32 m_GuideColorOff{0, 0, 0, 0};
  float m_ScaleValue = 1.0f;  // the pulse size (the setting `form.scaleSetting`)
  bool m_OnHanten = false;    // crank: the entry must be the answer read backwards
  DialAngle Type = DialAngle::x;

  // Run-time state.
  std::vector<int> m_InputAngoTBL;  // 0: empty slot, else a code
  std::vector<engine::Ref> m_CheckImageObj;
  std::vector<engine::CRef<engine::Image>> m_CheckImage;
  engine::CRef<engine::SoundPlayer> m_AudioSource;  // the crank's own player
  bool m_OnTurn = false;

  void Awake() override;
  void ButtonProc(int buttonNo) override;
  void ClearAngo();
  void SetAngo(int code);
  bool CheckAngo() const;

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const SequenceForm& f);

 protected:
  explicit SequenceUnit(const SequenceForm& form);
  bool CheckEntry() const override { return CheckAngo(); }
  void ResetEntry() override { ClearAngo(); }
  void HideOnSolve() override;

 private:
  bool& Busy() { return form_.press == SequenceForm::Press::Turn ? m_OnTurn : m_OnButton; }
  void DrawGuide();
  void Turn(int code);

  SequenceForm form_;
};

template <class T>
void SequenceUnit::DescribeFamily(engine::TypeInfo<T>& t, const SequenceForm& f) {
  DescribeProtocol(t, f.unit);
  Field(t, f.answer, &SequenceUnit::m_Kaito);
  if (!f.window) {
    Field(t, "m_GuideColorOn", &SequenceUnit::m_GuideColorOn);
    Field(t, "m_GuideColorOff", &SequenceUnit::m_GuideColorOff);
  }
  if (f.press == SequenceForm::Press::Pulse) Field(t, f.scaleSetting, &SequenceUnit::m_ScaleValue);
  if (f.press == SequenceForm::Press::Turn) {
    Field(t, "m_OnHanten", &SequenceUnit::m_OnHanten);
    Field(t, "Type", &SequenceUnit::Type);
  }
}

namespace sequence_forms {
using F = SequenceForm;
using U = UnitForm;
using G = U::Gate;
using P = U::Paths;
using H = U::Handlers;
inline constexpr SequenceForm kButtonOshi2UI{
    .unit = {.gate = G::Int, .handlers = H::Numbered1, .buttons = 2},
    .press = F::Press::Record, .hidesGuide = true};
inline constexpr SequenceForm kButtonOshi3{
    .unit = {.gate = G::ArrayEmpty, .tagAnchor = true, .paths = P::Numbered, .parts = 3, .directions = 6, .buttons = 3},
    .answer = "m_Ango"};
inline constexpr SequenceForm kButtonOshi3ScaleUp{
    .unit = {.gate = G::ArrayEmpty, .tagAnchor = true, .paths = P::Numbered, .parts = 3, .buttons = 3},
    .answer = "m_Ango", .press = F::Press::Pulse, .scaleSetting = "m_ScaleValue", .scale = 1.4f};
inline constexpr SequenceForm kButtonOshi4{
    .unit = {.gate = G::ArrayZero, .del = U::Delete::One, .tagAnchor = true, .paths = P::Numbered, .parts = 4,
             .directions = 6, .buttons = 4}};
inline constexpr SequenceForm kButtonOshi5{
    .unit = {.gate = G::ArrayZero, .del = U::Delete::One, .message = true, .paths = P::Numbered, .parts = 5,
             .buttons = 5},
    .press = F::Press::Pulse, .scaleSetting = "m_ScaleValue", .scale = 1.1f};
inline constexpr SequenceForm kButtonOshi6{
    .unit = {.gate = G::Int, .paths = P::Numbered, .parts = 6, .directions = 4, .buttons = 6},
    .answer = "m_Ango", .window = true};
inline constexpr SequenceForm kButtonOshi9{
    .unit = {.gate = G::Int, .paths = P::Array, .parts = 9, .directions = 6, .handlers = H::Numbered0, .buttons = 9}};
inline constexpr SequenceForm kButtonOshiLR{
    .unit = {.gate = G::Int, .paths = P::Directions, .parts = 2, .directions = 4, .handlers = H::Directions,
             .buttons = 2},
    .answer = "m_Ango", .answerLength = 7};
inline constexpr SequenceForm kButtonOshiLRScaleUp{
    .unit = {.gate = G::ArrayZero, .del = U::Delete::Each, .paths = P::Directions, .parts = 2,
             .handlers = H::Directions, .buttons = 2},
    .answer = "m_Ango", .answerLength = 7, .press = F::Press::Pulse, .scaleSetting = "m_ScaleUpSize", .scale = 1.2f};
inline constexpr SequenceForm kButtonOshiLRUD{
    .unit = {.gate = G::Int, .paths = P::Directions, .parts = 4, .directions = 4, .handlers = H::Directions,
             .buttons = 4},
    .answerLength = 7};
inline constexpr SequenceForm kCrankHandle{
    .unit = {.gate = G::ArrayEmpty, .paths = P::Handle, .parts = 1, .handlers = H::Directions, .buttons = 2},
    .answerLength = 5, .press = F::Press::Turn};
}  // namespace sequence_forms

using UnitShikakeButtonOshi2UI = UnitClass<SequenceUnit, sequence_forms::kButtonOshi2UI>;
using UnitShikakeButtonOshi3 = UnitClass<SequenceUnit, sequence_forms::kButtonOshi3>;
using UnitShikakeButtonOshi3ScaleUp = UnitClass<SequenceUnit, sequence_forms::kButtonOshi3ScaleUp>;
using UnitShikakeButtonOshi4 = UnitClass<SequenceUnit, sequence_forms::kButtonOshi4>;
using UnitShikakeButtonOshi5 = UnitClass<SequenceUnit, sequence_forms::kButtonOshi5>;
using UnitShikakeButtonOshi6 = UnitClass<SequenceUnit, sequence_forms::kButtonOshi6>;
using UnitShikakeButtonOshi9 = UnitClass<SequenceUnit, sequence_forms::kButtonOshi9>;
using UnitShikakeButtonOshiLR = UnitClass<SequenceUnit, sequence_forms::kButtonOshiLR>;
using UnitShikakeButtonOshiLRScaleUp = UnitClass<SequenceUnit, sequence_forms::kButtonOshiLRScaleUp>;
using UnitShikakeButtonOshiLRUD = UnitClass<SequenceUnit, sequence_forms::kButtonOshiLRUD>;
using UnitShikakeCrankHandle = UnitClass<SequenceUnit, sequence_forms::kCrankHandle>;

}  // namespace game
