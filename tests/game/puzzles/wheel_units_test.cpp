// Wheel units: the checklist rows of the nine classes, and what is their own (letters going
// round both ways, lower case, digits, the numeral pictures, the kept cells, faults of content).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;
using Strings = std::vector<std::string>;

// Describes the nine wheel classes as a table of rows, runs the shared UnitChecklist over it, and
// reuses the same rows as the starting setup of five more tests. A row pairs an answer setting
// with the taps that dial it from the first symbol, and with taps that miss it. A test makes a
// UnitHarness from a row, calls Arrive to enter the screen, sends handler names through Enter,
// then reads back the shown cells, the kept entry in App::shikakePass and Solves. Settings passed
// to Arrive override the row's own, so one row serves several answers.
Strings Wheel(int cells) {
  Strings out;
  for (int i = 1; i <= cells; ++i) out.push_back("OnUpButton" + std::to_string(i));
  for (int i = 1; i <= cells; ++i) out.push_back("OnDownButton" + std::to_string(i));
  return out;
}
// Handler names count cells from 1 while the shown cells are indexed from 0, so Up(4) turns
// Cells(u)[3].
std::string Up(int cell) { return "OnUpButton" + std::to_string(cell); }
std::string Down(int cell) { return "OnDownButton" + std::to_string(cell); }

// The numeral pictures I .. XII of the test content, as the setting.
engine::Json Numerals(int count = 12) {
  engine::Json list = engine::Json::array();
  for (int i = 1; i <= count; ++i) {
    // The number is padded to two digits: 9 gives numeral09 and 10 gives numeral10. The tests
    // compare these names with the shown cells.
    list.push_back({{"picture", "Numeral/numeral" + std::string(i < 10 ? "0" : "") + std::to_string(i)}});
  }
  return list;
}

// A null key becomes an empty string, which marks a wheel that keeps no entry in App::shikakePass.
// The width of 2 is the number of characters a cell takes in that entry. Rows that differ in gate,
// answer setting or deletion change those fields after the call.
UnitRow Letters(const std::string& type, int cells, const char* key) {
  return {.type = type, .handlers = Wheel(cells), .reset = Reset::None, .key = key ? key : "", .width = 2,
          .gate = Gate::Array, .groups = {"GrpTextObj"}, .cells = cells, .answer = "m_Ango",
          .emptyAnswerSolves = false};
}
// There is one button for each cell, because digits turn forward only. The key follows from the
// cell count, so 3 cells are kept under "Suji3".
UnitRow Digits(const std::string& type, int cells) {
  return {.type = type, .handlers = Buttons(1, cells), .reset = Reset::None, .key = "Suji" + std::to_string(cells),
          .gate = Gate::Array, .groups = {"GrpTextObj"}, .cells = cells, .answer = "m_Ango",
          .emptyAnswerSolves = false};
}

const std::vector<UnitRow>& WheelRows() {
  // Built once and kept for the whole run, so the references that Row() returns stay valid.
  static const std::vector<UnitRow> rows = [] {
    std::vector<UnitRow> r;
    UnitRow m3 = Letters("UnitShikakeMoji3", 3, "Moji3");
    m3.gate = Gate::Int;
    m3.settings = {{"m_Ango", "ZBA"}};
    // From AAA, one Up turns cell 1 back to Z and one Down turns cell 2 on to B, which gives ZBA.
    // The wrong tap gives BAA.
    m3.right = {Up(1), Down(2)};
    m3.wrong = {Down(1)};
    r.push_back(m3);
    UnitRow m4 = Letters("UnitShikakeMoji4", 4, "Moji4");
    m4.del = true;
    m4.settings = {{"m_Ango", "AZCA"}};
    m4.right = {Up(2), Down(3), Down(3)};
    m4.wrong = {Up(3)};
    r.push_back(m4);
    UnitRow m5 = Letters("UnitShikakeMoji5", 5, nullptr);
    m5.answer = "m_Kaito";
    m5.settings = {{"m_Kaito", "BAAAY"}};
    // From AAAAA, Down makes cell 1 a B and two Ups take cell 5 over Z to Y. The wrong taps are
    // the first step alone, a half-dialled answer.
    m5.right = {Down(1), Up(5), Up(5)};
    m5.wrong = {Down(1)};
    r.push_back(m5);
    UnitRow m6 = Letters("UnitShikakeMoji6", 6, "Moji6");
    m6.answer = "m_Kaito";
    m6.settings = {{"m_Kaito", "AAAAZB"}};
    m6.right = {Up(5), Down(6)};
    m6.wrong = {Down(5)};
    r.push_back(m6);
    UnitRow s3 = Digits("UnitShikakeSuji3", 3);
    s3.settings = {{"m_Ango", "102"}};
    // From 000, one tap on cell 1 and two on cell 3 give 102.
    s3.right = Taps({1, 3, 3});
    s3.wrong = Taps({3});
    r.push_back(s3);
    UnitRow s4 = Digits("UnitShikakeSuji4", 4);
    s4.keySetting = "PASS_KEY_SUJI4";
    s4.del = true;
    s4.settings = {{"m_Ango", "0110"}};
    s4.right = Taps({2, 3});
    s4.wrong = Taps({2});
    r.push_back(s4);
    UnitRow s5 = Digits("UnitShikakeSuji5", 5);
    s5.del = true;
    s5.settings = {{"m_Ango", "00201"}};
    s5.right = Taps({3, 3, 5});
    s5.wrong = Taps({5});
    r.push_back(s5);
    UnitRow s6 = Digits("UnitShikakeSuji6", 6);
    s6.settings = {{"m_Ango", "100001"}};
    s6.right = Taps({1, 6});
    s6.wrong = Taps({1});
    r.push_back(s6);
    // The numerals in the answer count from 1, so 2, 1, 3, 1 needs 1, 0, 2 and 0 taps: cell 1 once
    // and cell 3 twice. The row sets no key, so this wheel starts afresh on each entry.
    r.push_back({.type = "UnitShikakeRomanSuji4", .handlers = Buttons(1, 4), .reset = Reset::None,
                 .gate = Gate::Array, .groups = {"GrpRomanSuji"}, .cells = 4, .answer = "m_Kaito",
                 .emptyAnswerSolves = false,
                 .settings = {{"m_Kaito", {2, 1, 3, 1}}, {"m_RomanSujiSprite", Numerals()}},
                 .right = Taps({1, 3, 3}), .wrong = Taps({3}), .content = "puzzles"});
    return r;
  }();
  return rows;
}

INSTANTIATE_TEST_SUITE_P(WheelUnits, UnitChecklist, ::testing::ValuesIn(WheelRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(WheelRows(), type); }

Strings Cells(const UnitHarness& u) { return u.display().cells; }

// Up shows the previous letter, down the next, round from A to Z and back; lower case shows a
// to z, each once, and an upper-case answer never matches it.
TEST(WheelUnitsTest, LettersGoRoundBothWays) {
  UnitHarness u(Row("UnitShikakeMoji4"));
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_EQ(Cells(u), (Strings{"A", "A", "A", "A"}));
  u.Enter({Up(1)});
  EXPECT_EQ(Cells(u), (Strings{"Z", "A", "A", "A"}));
  u.Enter({Down(1)});
  EXPECT_EQ(Cells(u), (Strings{"A", "A", "A", "A"}));
  u.Enter({Up(4), Down(4)});
  EXPECT_EQ(Cells(u)[3], "A");

  UnitHarness lower(Row("UnitShikakeMoji3"));
  ASSERT_NE(lower.Arrive({{"m_OnKomoji", true}, {"m_Ango", "zba"}}), nullptr);
  // The string starts with the symbol shown on entry; 26 more taps make 27 letters, and the last
  // must be the a it began with. That also leaves cell 2 at a, which the solving taps below rely
  // on.
  std::string seen = Cells(lower)[1];
  for (int i = 0; i < 26; ++i) {
    lower.Enter({Down(2)});
    seen += Cells(lower)[1];
  }
  EXPECT_EQ(seen, "abcdefghijklmnopqrstuvwxyza");
  lower.Enter({Up(1), Down(2)});
  EXPECT_TRUE(lower.Solves());

  UnitHarness upper(Row("UnitShikakeMoji3"));
  ASSERT_NE(upper.Arrive({{"m_OnKomoji", true}}), nullptr);  // the answer "ZBA"
  upper.Enter({Up(1), Down(2)});
  EXPECT_EQ(Cells(upper), (Strings{"z", "b", "a"}));
  EXPECT_FALSE(upper.Solves());
}

// The kept cells: letters two characters each (A, K, Z is 001025), digits one (3, 0, 7 is
// 307); ten taps bring a digit round.
TEST(WheelUnitsTest, KeptCellsAndDigitsRound) {
  UnitHarness letters(Row("UnitShikakeMoji3"));
  ASSERT_NE(letters.Arrive(), nullptr);
  // The kept number is the letter's place counted from A at 0: ten Downs reach K, 10, and one Up
  // from A reaches Z, 25. The untouched cell is written as 00.
  for (int i = 0; i < 10; ++i) letters.Enter({Down(2)});
  letters.Enter({Up(3)});
  EXPECT_EQ(Cells(letters), (Strings{"A", "K", "Z"}));
  EXPECT_EQ(App::shikakePass["Moji3"], "001025");

  UnitHarness digits(Row("UnitShikakeSuji3"));
  ASSERT_NE(digits.Arrive(), nullptr);
  digits.Enter(Taps({1, 1, 1, 3, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(Cells(digits), (Strings{"3", "0", "7"}));
  EXPECT_EQ(App::shikakePass["Suji3"], "307");
  for (int i = 0; i < 10; ++i) digits.Enter(Taps({2}));
  EXPECT_EQ(Cells(digits), (Strings{"3", "0", "7"}));
  EXPECT_EQ(App::shikakePass["Suji3"], "307");
  digits.Leave();
  // The second visit takes the kept digits as its answer, so it is solved without another tap.
  ASSERT_NE(digits.Arrive({{"m_Ango", "307"}}), nullptr);
  EXPECT_EQ(Cells(digits), (Strings{"3", "0", "7"}));
  EXPECT_TRUE(digits.Solves());
}

// The numeral wheel counts its answer from 1: 4, 1, 12, 9 is pictures 3, 0, 11, 8; the last
// picture goes round to the first.
TEST(WheelUnitsTest, NumeralsCountFromOne) {
  UnitHarness u(Row("UnitShikakeRomanSuji4"));
  ASSERT_NE(u.Arrive({{"m_Kaito", {4, 1, 12, 9}}}), nullptr);
  EXPECT_EQ(Cells(u), (Strings(4, "Numeral/numeral01")));
  u.Enter(Taps({1, 1, 1}));
  // Each cell needs one tap less than its numeral: 3 for 4, 11 for 12 and 8 for 9. Cell 2 gets
  // none, since numeral 1 is the first picture.
  for (int i = 0; i < 11; ++i) u.Enter(Taps({3}));
  for (int i = 0; i < 8; ++i) u.Enter(Taps({4}));
  EXPECT_EQ(Cells(u), (Strings{"Numeral/numeral04", "Numeral/numeral01", "Numeral/numeral12", "Numeral/numeral09"}));
  EXPECT_TRUE(u.Solves());
  EXPECT_EQ(Cells(u)[2], "Numeral/numeral12") << "the pictures stay";
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  for (int i = 0; i < 12; ++i) u.Enter(Taps({3}));
  EXPECT_EQ(Cells(u)[2], "Numeral/numeral01");
}

// The wheels without a kept entry start at the first symbol every time the screen is entered.
TEST(WheelUnitsTest, TheUnkeptWheelsRestartOnReentry) {
  for (const char* type : {"UnitShikakeMoji5", "UnitShikakeRomanSuji4"}) {
    SCOPED_TRACE(type);
    UnitHarness u(Row(type));
    ASSERT_NE(u.Arrive(), nullptr);
    const Strings fresh = Cells(u);
    u.Enter(u.row().right);
    // Shows that the taps did turn the wheel; without this, equal cells after re-entry would prove
    // nothing.
    EXPECT_NE(Cells(u), fresh);
    u.Leave();
    ASSERT_NE(u.Arrive(), nullptr);
    EXPECT_EQ(Cells(u), fresh);
    EXPECT_TRUE(App::shikakePass.empty());
  }
}

// Faults of content are logged at creation, naming the unit, the setting and the lengths; the
// unit then never succeeds.
TEST(WheelUnitsTest, BadSettings) {
  // Positions in the messages count from 0, so the 'a' of "01a0" is at 2 and the third numeral is
  // m_Kaito[2]. The upper limit for numerals is the length of the picture list: in the last case
  // the row's own answer, 2, 1, 3, 1, fails because there are just two pictures.
  const struct {
    const char* type;
    engine::Json settings;
    const char* error;
  } cases[] = {
      {"UnitShikakeMoji4", {{"m_Ango", "AZC"}}, "UnitShikakeMoji4 on 'Unit': m_Ango \"AZC\" holds 3 characters for 4 cells"},
      {"UnitShikakeSuji5", {{"m_Ango", "0020"}}, "m_Ango \"0020\" holds 4 characters for 5 cells"},
      {"UnitShikakeSuji4", {{"m_Ango", "01a0"}}, "m_Ango \"01a0\" has 'a', not a digit, at 2"},
      {"UnitShikakeRomanSuji4", {{"m_Kaito", {2, 1, 3}}}, "m_Kaito holds 3 numerals for 4 cells"},
      {"UnitShikakeRomanSuji4", {{"m_Kaito", {2, 1, 13, 1}}}, "m_Kaito[2] = 13 is outside the 12 pictures"},
      {"UnitShikakeRomanSuji4", {{"m_Kaito", {2, 0, 3, 1}}}, "m_Kaito[1] = 0 is outside the 12 pictures"},
      {"UnitShikakeRomanSuji4", {{"m_RomanSujiSprite", Numerals(2)}}, "m_Kaito[2] = 3 is outside the 2 pictures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    UnitHarness u(Row(c.type));
    ASSERT_NE(u.Arrive(c.settings), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("it can never be solved"), std::string::npos) << errors[0];
    // These taps solve the row with its own settings, so a failure here comes from the faulty
    // setting.
    u.Enter(u.row().right);
    EXPECT_FALSE(u.Solves());
  }
}

}  // namespace
}  // namespace game::test
