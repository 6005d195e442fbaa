#pragma once
// Wheel units, drawn on the screen only: a row of cells, each showing one symbol, with buttons
// that step a cell through its symbols, and OK to compare the row with the answer.
// - Letter wheels (`UnitShikakeMoji3` .. `UnitShikakeMoji6`): texts "GrpTextObj/Text1" .., the
//   letters A to Z (a to z with `m_OnKomoji`), an up button (the previous letter) and a down
//   button (the next) per cell; OK compares the letters shown with the answer's characters,
//   case-sensitively.
// - Digit wheels (`UnitShikakeSuji3` .. `UnitShikakeSuji6`): texts, the digits 0 to 9, one
//   button per cell that counts up; the answer is a text of digits.
// - The numeral-picture wheel (`UnitShikakeRomanSuji4`): images "GrpRomanSuji/Image1" .. 4
//   cycling through `m_RomanSujiSprite`; the answer counts the pictures from 1.
// Most keep their cells in shikakePass (two characters a letter, one a digit); the others start
// from the first symbol each time the screen is entered. No tap is ever ignored.
//
// Faults of content, logged at creation, each making the unit unsolvable: an answer shorter than
// the cells, a digit answer with another character, a numeral outside the pictures.
#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/ui/picture_ref.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct WheelForm {
  enum class Symbols { Letters, Digits, Numerals };
  UnitForm unit;
  Symbols symbols = Symbols::Letters;
  const char* answer = "m_Ango";     // the answer's setting name
  const char* key = nullptr;         // the kept entry's key; null: none
  const char* keySetting = nullptr;  // the setting that can change it, where the class has one
  bool komoji = false;               // the lower-case option `m_OnKomoji`
};

class WheelUnit : public UnitShikake {
 public:
  static constexpr int kLetters = 26;
  static constexpr int kDigits = 10;
  static constexpr int kPictures = 12;  // slots of a new component's `m_RomanSujiSprite`

  // Settings.
  std::string m_Ango;          // letters and digits: one character a cell (the setting `form.answer`)
  std::vector<int> m_Kaito;    // numerals: the picture each cell must show, counted from 1
  bool m_OnKomoji = false;
  std::vector<engine::PictureRef> m_RomanSujiSprite;
  std::string m_PassKey;       // the kept entry's key (the setting `form.keySetting`)

  // Run-time state.
  std::vector<int> shikakeWheelPass;  // the entry: each cell's symbol index
  std::vector<std::string> m_CheckAngo;  // letters: the answer's characters
  std::vector<int> m_CheckAngoNo;        // digits: the answer's digits; numerals: m_KaitoIndex
  std::vector<engine::CRef<engine::Text>> m_MojiText;
  std::vector<engine::CRef<engine::Image>> m_ButtonImage;
  bool m_Solvable = true;             // the answer fits the cells

  void Awake() override;
  // Letters: 0..N-1 the up buttons, N..2N-1 the down buttons; others: the cell's button.
  void ButtonProc(int buttonNo) override;
  // The previous and the next letter in cell `cellNo`.
  void DropDownText(int cellNo);
  void DropUpText(int cellNo);
  void PlayShikakeButtonSound();
  void SetShikakePass();

  // The symbol cell `cellNo` shows: its letter or digit ("" for the pictures).
  std::string Symbol(int cellNo) const;

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const WheelForm& f) {
    DescribeProtocol(t, f.unit);
    if (f.symbols == WheelForm::Symbols::Numerals) {
      Field(t, f.answer, &WheelUnit::m_Kaito);
      Field(t, "m_RomanSujiSprite", &WheelUnit::m_RomanSujiSprite);
    } else {
      Field(t, f.answer, &WheelUnit::m_Ango);
    }
    if (f.komoji) Field(t, "m_OnKomoji", &WheelUnit::m_OnKomoji);
    if (f.keySetting != nullptr) Field(t, f.keySetting, &WheelUnit::m_PassKey);
  }

 protected:
  explicit WheelUnit(const WheelForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}  // a failed OK leaves the cells

 private:
  int cells() const { return form().buttons; }
  int symbols() const;
  // The kept entry's characters a cell: two for a letter, one for a digit.
  int Width() const { return form_.symbols == WheelForm::Symbols::Letters ? 2 : 1; }
  void Step(int cellNo, int by);
  void Show(int cellNo);
  void ReadAnswer();

  WheelForm form_;
};

namespace wheel_forms {
using G = UnitForm::Gate;
using D = UnitForm::Delete;
using H = UnitForm::Handlers;
using S = WheelForm::Symbols;
inline constexpr WheelForm kMoji3{.unit = {.gate = G::Int, .handlers = H::UpDown, .buttons = 3, .group = "GrpTextObj"},
                                  .key = "Moji3", .komoji = true};
inline constexpr WheelForm kMoji4{
    .unit = {.gate = G::ArrayEmpty, .del = D::One, .handlers = H::UpDown, .buttons = 4, .group = "GrpTextObj"},
    .key = "Moji4", .komoji = true};
inline constexpr WheelForm kMoji5{
    .unit = {.gate = G::ArrayEmpty, .handlers = H::UpDown, .buttons = 5, .group = "GrpTextObj"}, .answer = "m_Kaito"};
inline constexpr WheelForm kMoji6{
    .unit = {.gate = G::ArrayEmpty, .handlers = H::UpDown, .buttons = 6, .group = "GrpTextObj"}, .answer = "m_Kaito",
    .key = "Moji6"};
inline constexpr WheelForm kSuji3{.unit = {.gate = G::ArrayEmpty, .buttons = 3, .group = "GrpTextObj"},
                                  .symbols = S::Digits, .key = "Suji3"};
inline constexpr WheelForm kSuji4{.unit = {.gate = G::ArrayZero, .del = D::One, .buttons = 4, .group = "GrpTextObj"},
                                  .symbols = S::Digits, .key = "Suji4", .keySetting = "PASS_KEY_SUJI4"};
inline constexpr WheelForm kSuji5{.unit = {.gate = G::ArrayZero, .del = D::One, .buttons = 5, .group = "GrpTextObj"},
                                  .symbols = S::Digits, .key = "Suji5"};
inline constexpr WheelForm kSuji6{.unit = {.gate = G::ArrayEmpty, .buttons = 6, .group = "GrpTextObj"},
                                  .symbols = S::Digits, .key = "Suji6"};
inline constexpr WheelForm kRomanSuji4{.unit = {.gate = G::ArrayEmpty, .buttons = 4, .group = "GrpRomanSuji"},
                                       .symbols = S::Numerals, .answer = "m_Kaito"};
}  // namespace wheel_forms

using UnitShikakeMoji3 = UnitClass<WheelUnit, wheel_forms::kMoji3>;
using UnitShikakeMoji4 = UnitClass<WheelUnit, wheel_forms::kMoji4>;
using UnitShikakeMoji5 = UnitClass<WheelUnit, wheel_forms::kMoji5>;
using UnitShikakeMoji6 = UnitClass<WheelUnit, wheel_forms::kMoji6>;
using UnitShikakeSuji3 = UnitClass<WheelUnit, wheel_forms::kSuji3>;
using UnitShikakeSuji4 = UnitClass<WheelUnit, wheel_forms::kSuji4>;
using UnitShikakeSuji5 = UnitClass<WheelUnit, wheel_forms::kSuji5>;
using UnitShikakeSuji6 = UnitClass<WheelUnit, wheel_forms::kSuji6>;
using UnitShikakeRomanSuji4 = UnitClass<WheelUnit, wheel_forms::kRomanSuji4>;

}  // namespace game
