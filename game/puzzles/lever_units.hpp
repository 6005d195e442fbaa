#pragma once
// Lever, slider and clock-hand units: each tap steps one object standing in the room through a
// fixed cycle of poses, and OK compares the step numbers with the answer (a failed OK changes
// nothing but the lock sound).
//
// Levers (`UnitShikakeSwitch5`, `UnitShikakeSwitch6`) tilt through neutral, up, neutral, down
// (states 0..3) to world orientations, over 0.1 s; sliders (`UnitShikakeToggle5`) slide along
// their local x through centre, left, centre, right. Both start at state 0 whatever pose the room
// kept. Clock hands (`UnitShikakeTokei2`, `UnitShikakeTokei3`) turn to the next angle of a table
// (twelve steps of 30 degrees by default) in the dial turn, holding the move lock; one turn at a
// time for all hands. `UnitShikakeTokei3` keeps its positions, two characters a hand, and turns
// its hands to them when created.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/puzzles/dial_turn.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

struct LeverForm {
  enum class Kind { Lever, Slider, Hands };
  UnitForm unit;
  Kind kind = Kind::Lever;
  const char* key = nullptr;  // the hands' kept entry, two characters a hand
};

class LeverUnit : public UnitShikake {
 public:
  static constexpr int SWITCH_NEUTRAL = 0;
  static constexpr int SWITCH_UP = 1;
  static constexpr int SWITCH_NEUTRAL2 = 2;
  static constexpr int SWITCH_DOWN = 3;
  static constexpr int TOGGLE_NEUTRAL = 0;
  static constexpr int TOGGLE_LEFT = 1;
  static constexpr int TOGGLE_NEUTRAL2 = 2;
  static constexpr int TOGGLE_RIGHT = 3;
  static constexpr float kTiltAngle = 35.0f;
  static constexpr float kStepTime = 0.1f;  // a tilt or a slide
  // The axis of the levers' tilt and of the hands' turn.
  using SwitchAngle = DialAngle;
  using HariAngle = DialAngle;

  // Settings.
  std::vector<int> m_Ango;           // the state or position per object
  DialAngle Type = DialAngle::x;     // `SwitchAngle` of the levers, `HariAngle` of the hands
  float m_CenterPos = 0.0f;          // the sliders' centre (their step is `m_MoveValue`)
  std::vector<float> m_KaitenKakudo;  // the hands' angle of each position

  // Run-time state.
  std::array<glm::vec3, 4> m_ButtonRotate{};  // the levers' world orientation of each state
  std::array<float, 4> m_ButtonPos{};         // the sliders' local x of each state
  std::vector<int> shikakeSwitchPass;         // the state or position of each object
  DialTurn m_Turn;                            // the turning hand
  int m_KaitenIdx = 0;

  void Awake() override;
  void Update(float dt) override;
  void ButtonProc(int buttonNo) override;
  // Starts turning hand `k` from `start` to `end` degrees, under the move lock.
  void StartKaitenProc(int k, float start, float end);

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const LeverForm& f);

 protected:
  explicit LeverUnit(const LeverForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}

 private:
  int count() const { return form().buttons; }
  void Step(int buttonNo);
  void Turn(int buttonNo);

  LeverForm form_;
};

template <class T>
void LeverUnit::DescribeFamily(engine::TypeInfo<T>& t, const LeverForm& f) {
  DescribeProtocol(t, f.unit);
  Field(t, "m_Ango", &LeverUnit::m_Ango);
  if (f.kind == LeverForm::Kind::Slider) {
    Field(t, "m_CenterPos", &LeverUnit::m_CenterPos);
    Field(t, "m_MoveValue", &LeverUnit::m_MoveValue);
  } else {
    Field(t, "Type", &LeverUnit::Type);
  }
  if (f.kind == LeverForm::Kind::Hands) Field(t, "m_KaitenKakudo", &LeverUnit::m_KaitenKakudo);
}

namespace lever_forms {
using F = LeverForm;
using G = UnitForm::Gate;
using P = UnitForm::Paths;
inline constexpr UnitForm Objects(int count, G gate, const char* pathName, bool tagAnchor = false) {
  return {.gate = gate, .tagAnchor = tagAnchor, .paths = P::Numbered, .pathName = pathName, .parts = count,
          .buttons = count};
}
inline constexpr LeverForm kSwitch5{.unit = Objects(5, G::Int, "m_SwitchButton")};
inline constexpr LeverForm kSwitch6{.unit = Objects(6, G::Int, "m_SwitchButton", true)};
inline constexpr LeverForm kToggle5{.unit = Objects(5, G::Int, "m_ToggleButton"), .kind = F::Kind::Slider};
inline constexpr LeverForm kTokei2{.unit = Objects(2, G::ArrayZero, "m_Hari"), .kind = F::Kind::Hands};
inline constexpr LeverForm kTokei3{.unit = Objects(3, G::ArrayZero, "m_Hari"), .kind = F::Kind::Hands,
                                   .key = "Tokei3"};
}  // namespace lever_forms

using UnitShikakeSwitch5 = UnitClass<LeverUnit, lever_forms::kSwitch5>;
using UnitShikakeSwitch6 = UnitClass<LeverUnit, lever_forms::kSwitch6>;
using UnitShikakeToggle5 = UnitClass<LeverUnit, lever_forms::kToggle5>;
using UnitShikakeTokei2 = UnitClass<LeverUnit, lever_forms::kTokei2>;
using UnitShikakeTokei3 = UnitClass<LeverUnit, lever_forms::kTokei3>;

}  // namespace game
