#pragma once
// Dial units: three to six rotary dials in the room, one on-screen button each. A tap moves its
// dial one position on along the angle table `m_KaitenKakudo` (after the last comes the first)
// and turns it there over 1/8 s the short way, holding the move lock (DialTurn); OK compares the
// positions with the answer. The positions are kept in shikakePass, one digit a dial, so that
// leaving the screen and coming back finds them as they were; every creation poses the dials at
// the angles of their positions (the first angle without a kept entry).
//
// Faults of content, logged at creation: an empty angle table (taps sound, nothing turns), an
// answer shorter than the dials (never solved), more than 10 angles (the unit plays but keeps no
// entry: a position has one digit in the kept value). A kept position past the table (a unit of
// the class with a shorter table wrote it) reads as absent.
#include <string>
#include <vector>

#include "game/puzzles/dial_turn.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

struct DialForm {
  // The diagnostic line when OK passes the gate: none; "ango = " and the positions separated by
  // single blanks; or run together.
  enum class AngoLog { None, Spaced, Joined };
  UnitForm unit;
  const char* answer = "m_Ango";      // the answer's setting name
  const char* key = "";               // the kept entry's key
  const char* keySetting = nullptr;   // the setting that can change it, where the class has one
  bool chosenSound = false;           // the press sound picked at creation (`m_OnChangeDialSound`)
  AngoLog log = AngoLog::None;
};

// What the units that turn room dials share: the axis, the angle table and the turn, whose end
// releases the move lock unless the unit's own solve has asked for a move (the lock must then
// hold until the move; else the player could leave or open a board in that second).
class TurningUnit : public UnitShikake {
 public:
  // Settings.
  DialAngle Type = DialAngle::x;
  std::vector<float> m_KaitenKakudo{0, -45, -90, -135, -180, -225, -270, -315};  // one per position

  DialTurn m_Turn;  // the turn running (m_OnKaiten is the busy flag)

  void Update(float dt) override;

  template <class T>
  static void DescribeTurn(engine::TypeInfo<T>& t) {
    Field(t, "Type", &TurningUnit::Type);
    Field(t, "m_KaitenKakudo", &TurningUnit::m_KaitenKakudo);
  }

 protected:
  explicit TurningUnit(const UnitForm& form) : UnitShikake(form) {}
  // Logs an empty angle table and a `Type` that is no axis, at creation.
  void CheckTurnSettings(const char* what);
  std::size_t positions() const { return m_KaitenKakudo.size(); }
};

class DialUnit : public TurningUnit {
 public:
  // Settings.
  std::vector<int> m_Ango;  // the position each dial must show (the setting `form.answer`)
  std::string m_PassKey;    // the kept entry's key (the setting `form.keySetting`)
  bool m_OnChangeDialSound = false;
  std::string m_ChangeDialSoundName;

  // Run-time state.
  std::vector<int> shikakeDialPass;  // the entry: each dial's position, 0..L-1
  std::string m_SoundName;           // the press sound
  int m_KaitenIdx = 0;               // the dial turning

  void Awake() override;
  void ButtonProc(int buttonNo) override;
  // Turns dial `dialNo` from `from` to the angle of its position.
  void StartKaitenProc(int dialNo, float from);

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const DialForm& f) {
    DescribeProtocol(t, f.unit);
    DescribeTurn(t);
    Field(t, f.answer, &DialUnit::m_Ango);
    if (f.keySetting != nullptr) Field(t, f.keySetting, &DialUnit::m_PassKey);
    if (f.chosenSound) {
      Field(t, "m_OnChangeDialSound", &DialUnit::m_OnChangeDialSound);
      Field(t, "m_ChangeDialSoundName", &DialUnit::m_ChangeDialSoundName);
    }
  }

 protected:
  explicit DialUnit(const DialForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}  // a failed OK leaves the dials as they are

 private:
  DialForm form_;
};

namespace dial_forms {
using G = UnitForm::Gate;
using P = UnitForm::Paths;
using D = DialForm::AngoLog;
inline constexpr DialForm kDial3{
    .unit = {.gate = G::Int, .paths = P::Numbered, .pathName = "m_Dial", .parts = 3, .buttons = 3},
    .key = "Dial3"};
inline constexpr DialForm kDial4{
    .unit = {.gate = G::ArrayEmpty, .tagAnchor = true, .tagSetting = "m_Tag", .paths = P::Numbered,
             .pathName = "m_Dial", .parts = 4, .buttons = 4},
    .key = "Dial4", .keySetting = "PASS_KEY_DIAL4"};
inline constexpr DialForm kDial5{
    .unit = {.gate = G::ArrayZero, .del = UnitForm::Delete::Each, .paths = P::Numbered, .pathName = "m_Dial",
             .parts = 5, .buttons = 5},
    .answer = "m_Kaito", .key = "Dial5", .chosenSound = true, .log = D::Spaced};
inline constexpr DialForm kDial6{
    .unit = {.gate = G::ArrayZero, .tagAnchor = true, .tagSetting = "m_Tag", .paths = P::Numbered,
             .pathName = "m_Dial", .parts = 6, .buttons = 6},
    .key = "Dial6", .log = D::Joined};
}  // namespace dial_forms

using UnitShikakeDial3 = UnitClass<DialUnit, dial_forms::kDial3>;
using UnitShikakeDial4 = UnitClass<DialUnit, dial_forms::kDial4>;
using UnitShikakeDial5 = UnitClass<DialUnit, dial_forms::kDial5>;
using UnitShikakeDial6 = UnitClass<DialUnit, dial_forms::kDial6>;

}  // namespace game
