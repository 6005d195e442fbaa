#pragma once
// The cave's number box: a four-digit wheel lock of the digit-wheel design, with its own kept
// entry and a fixed rule about the hammer (it leaves the bar on the solve once the second
// cracked wall is broken, the hammer's other use). Inside, the inner lid's close-up: the first
// tap of a visit lifts the lid, the next takes the item below it (once).
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/puzzles/wheel_units.hpp"

namespace game {

namespace wheel_forms {
// The item option gives way to the hammer rule: its settings are not offered.
inline constexpr WheelForm kDokutsuSuji4{
    .unit = {.gate = G::ArrayZero, .del = D::One, .buttons = 4, .group = "GrpTextObj"},
    .symbols = S::Digits, .key = "DokutsuSuji4", .keySetting = "PASS_KEY_SUJI4"};
}  // namespace wheel_forms

class Q47ShikakeDokutsuSujiBoxScreen final : public WheelUnit {
 public:
  static constexpr int kHammer = 23;
  static constexpr int kSecondWallEvent = 52;

  Q47ShikakeDokutsuSujiBoxScreen() : WheelUnit(wheel_forms::kDokutsuSuji4) {}
  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuSujiBoxScreen>& t);

  void Awake() override;
  void OnOKButton();
};

class Q47ShikakeUchiFutaScreen : public engine::Behaviour {
 public:
  static constexpr const char* kCave = "ShikakeDokutsu";
  static constexpr const char* kLidPath = "q47_dokutsu_shikake_suji_box_uchi_futa";
  static constexpr int kItem = 40;
  static constexpr int kTakenEvent = 98;

  static void Describe(engine::TypeInfo<Q47ShikakeUchiFutaScreen>& t);

  void Awake() override;
  void OnDestroy() override;
  void OnFutaButton();

  engine::Ref m_ShikakeDokutsuObj;
  engine::Ref m_UchiFutaObj;
  bool m_OnButton = false;
  bool m_OnUp = false;
};

}  // namespace game
