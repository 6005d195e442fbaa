// Picture units: the checklist rows of the seven classes, and what is their own (the cycle of
// pictures, the two-character entry, quarter turns at once, a list per cell, settings that do
// not fit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/picture_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;

// The first `n` of the item pictures "Item/item01" .. "Item/item10", "Item/item21", ...
engine::Json Pictures(int n) {
  // The numbers jump after 10, so a picture's index and its name part ways there: index 9 is
  // "Item/item10", index 10 is "Item/item21".
  static const int kItems[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 23};
  engine::Json list = engine::Json::array();
  // Asking for more than the twelve known pictures gives a list of twelve, without an error.
  for (int i = 0; i < n && i < static_cast<int>(std::size(kItems)); ++i) {
    list.push_back({{"picture", (kItems[i] < 10 ? "Item/item0" : "Item/item") + std::to_string(kItems[i])}});
  }
  return list;
}

// Paths are relative to the unit and count from 1, to match the button numbers; the answers and
// kept entries count their cells from 0.
std::vector<std::string> Cells(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("GrpZukei/Image" + std::to_string(i));
  return out;
}

// Builds a checklist row for a picture class. `key` names the kept entry in `shikakePass` and
// `width` is the number of characters it uses for each cell; a row that leaves `key` out names no
// entry.
UnitRow PictureRow(const char* type, int cells, engine::Json settings, std::vector<std::string> right,
                   std::vector<std::string> wrong, std::string key = {}, int width = 1, Gate gate = Gate::Array) {
  // Taken from the settings before they are moved into the row, so the answer's name follows
  // whichever setting the row supplies: `m_Kaito` for the number square, `m_Ango` for the others.
  const bool kaito = settings.contains("m_Kaito");
  return {.type = type, .handlers = Buttons(1, cells), .reset = Reset::None, .key = std::move(key), .width = width,
          .gate = gate, .groups = {"GrpZukei"}, .images = Cells(cells), .answer = kaito ? "m_Kaito" : "m_Ango",
          .emptyAnswerSolves = false, .settings = std::move(settings), .right = std::move(right),
          .wrong = std::move(wrong)};
}

// An answer holds one picture index per cell, and a cell reaches index k after k taps from the
// first picture. For the 2x2, {1, 0, 3, 2} needs one tap on cell 1, none on 2, three on 3 and two
// on 4. Each wrong list is the right one less a single tap, so just one cell is off by one.
const std::vector<UnitRow>& PictureRows() {
  // Static, because `Row` and the tests hold references into this list; built on first use, so it
  // is ready when the suite is instantiated.
  static const std::vector<UnitRow> rows = {
      PictureRow("UnitShikakeZukei2x2", 4, {{"m_ZukeiSprite", Pictures(4)}, {"m_Ango", {1, 0, 3, 2}}},
                 Taps({1, 3, 3, 3, 4, 4}), Taps({1, 3, 3, 4, 4}), "Zukei2x2", 2),
      PictureRow("UnitShikakeZukei3", 3, {{"m_ZukeiSprite", Pictures(3)}, {"m_Ango", {2, 0, 1}}}, Taps({1, 1, 3}),
                 Taps({1, 3}), "Zukei3"),
      PictureRow("UnitShikakeZukei4", 4, {{"m_ZukeiSprite", Pictures(4)}, {"m_Ango", {2, 0, 3, 1}}},
                 Taps({1, 1, 3, 3, 3, 4}), Taps({1, 3, 3, 3, 4}), "Zukei4"),
      PictureRow("UnitShikakeZukei5", 5, {{"m_ZukeiSprite", Pictures(4)}, {"m_Ango", {0, 1, 2, 3, 1}}},
                 Taps({2, 3, 3, 4, 4, 4, 5}), Taps({2, 3, 4, 4, 4, 5})),
      PictureRow("UnitShikakeZukei6", 6, {{"m_ZukeiSprite", Pictures(6)}, {"m_Ango", {5, 0, 0, 0, 0, 1}}},
                 Taps({1, 1, 1, 1, 1, 6}), Taps({1, 1, 1, 1, 6}), "Zukei6"),
      PictureRow("UnitShikakeZukeiKaiten4", 4, {{"m_Ango", {1, 2, 0, 3}}}, Taps({1, 2, 2, 4, 4, 4}),
                 Taps({1, 2, 4, 4, 4}), "ZukeiKaiten4"),
      PictureRow("UnitShikakeZukeiSuji2x2", 4,
                 {{"m_Zukei1Sprite", Pictures(3)}, {"m_Zukei2Sprite", Pictures(5)}, {"m_Zukei3Sprite", Pictures(4)},
                  {"m_Zukei4Sprite", Pictures(4)}, {"m_Kaito", {2, 4, 0, 1}}},
                 Taps({1, 1, 2, 2, 2, 2, 4}), Taps({1, 2, 2, 2, 2, 4})),
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(PictureUnits, UnitChecklist, ::testing::ValuesIn(PictureRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(PictureRows(), type); }

// The picture cell `cell` shows ("Item/item03"), or "" when none.
std::string Shown(const UnitHarness& u, int cell) {
  // The cell must exist and carry an Image, since the result is used without a check; do not call
  // this for a cell a test has removed.
  const auto* image = u.unit()->Find("GrpZukei/Image" + std::to_string(cell))->GetComponent<engine::Image>();
  return image->sprite().name;
}

TEST(PictureUnitsTest, EachClassHasItsOwnSettingNames) {
  EXPECT_TRUE(HasNames("UnitShikakeZukei2x2", {"m_ZukeiSprite", "m_Ango", "m_HintNo", "OnButton4"},
                       {"m_Kaito", "m_Zukei1Sprite", "OnButton5"}));
  EXPECT_TRUE(HasNames("UnitShikakeZukei6", {"m_ZukeiSprite", "OnButton6"}, {"OnButton7"}));
  EXPECT_TRUE(HasNames("UnitShikakeZukeiKaiten4", {"m_Ango", "OnButton4"}, {"m_ZukeiSprite"}));
  EXPECT_TRUE(HasNames("UnitShikakeZukeiSuji2x2", {"m_Kaito", "m_Zukei1Sprite", "m_Zukei4Sprite"},
                       {"m_Ango", "m_ZukeiSprite", "m_Zukei5Sprite"}));
  // Freshly built units, before any settings are applied. `UnitShikakeZukei5` has five cells but
  // four picture slots, so a list's length must not be taken for the number of cells.
  EXPECT_EQ(UnitShikakeZukei3().m_ZukeiSprite.size(), 3u);
  EXPECT_EQ(UnitShikakeZukei5().m_ZukeiSprite.size(), 4u);
  EXPECT_EQ(UnitShikakeZukei6().m_ZukeiSprite.size(), 6u);
  EXPECT_EQ(UnitShikakeZukeiSuji2x2().m_ZukeiCellSprite[3].size(), 4u);
  EXPECT_EQ(UnitShikakeZukei2x2().m_HintNoTBL, std::vector<int>{0});
  EXPECT_TRUE(UnitShikakeZukei4().m_HintNoTBL.empty());
}

// Four pictures: four taps come back to the first, and the kept entry says 0 for the cell; five
// taps in one frame each count.
TEST(PictureUnitsTest, ACellCyclesThroughItsPictures) {
  UnitHarness u(Row("UnitShikakeZukei4"));
  ASSERT_NE(u.Arrive(), nullptr);
  for (const char* want : {"Item/item02", "Item/item03", "Item/item04", "Item/item01"}) {
    ASSERT_TRUE(u.Press("OnButton2"));
    EXPECT_EQ(Shown(u, 2), want);
  }
  EXPECT_EQ(App::shikakePass["Zukei4"], "0000");
  // No frame passes between these presses, so a guard that waits for one would drop taps. Five
  // taps over four pictures leave index 5 mod 4 = 1, the second picture.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(u.Press("OnButton3"));
  EXPECT_EQ(Shown(u, 3), "Item/item02");
  EXPECT_EQ(App::shikakePass["Zukei4"], "0010");
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 9);
}

TEST(PictureUnitsTest, TheTwoByTwoKeepsTwoCharactersACell) {
  UnitHarness u(Row("UnitShikakeZukei2x2"));
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({1, 3, 3, 3, 4, 4}));
  // Read in pairs: 01, 00, 03, 02 for cells 1 to 4. Index 3 then shows as "Item/item04" on return,
  // because the names count from 1.
  EXPECT_EQ(App::shikakePass["Zukei2x2"], "01000302");
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_EQ(Shown(u, 3), "Item/item04");
  EXPECT_EQ(Shown(u, 4), "Item/item03");
}

TEST(PictureUnitsTest, AQuarterTurnIsAtOnce) {
  UnitHarness u(Row("UnitShikakeZukeiKaiten4"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* cell = u.unit()->Find("GrpZukei/Image2");
  for (float z : {-90.0f, -180.0f, -270.0f, 0.0f}) {
    ASSERT_TRUE(u.Press("OnButton2"));
    // Both sides are normalized because the same orientation may read as -90 or 270.
    EXPECT_NEAR(engine::NormalizeAngle(cell->transform().localEulerAngles().z), engine::NormalizeAngle(z), 1e-3f);
  }
  // The four turns above brought the cell back to state 0, so three more taps give state 3: -270
  // degrees, which reads as 90 below.
  u.Enter(Taps({2, 2, 2}));
  EXPECT_EQ(App::shikakePass["ZukeiKaiten4"], "0300");
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_NEAR(u.unit()->Find("GrpZukei/Image2")->transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST(PictureUnitsTest, EachCellOfTheNumberSquareHasItsOwnList) {
  UnitHarness u(Row("UnitShikakeZukeiSuji2x2"));
  ASSERT_NE(u.Arrive(), nullptr);
  std::vector<std::string> first, second;
  // Six rounds take both lists past their ends: three pictures wrap on the third tap, five on the
  // fifth. A length shared by the two cells would break one of the sequences.
  for (int i = 0; i < 6; ++i) {
    u.Enter(Taps({1, 2}));
    first.push_back(Shown(u, 1));
    second.push_back(Shown(u, 2));
  }
  EXPECT_EQ(first, (std::vector<std::string>{"Item/item02", "Item/item03", "Item/item01", "Item/item02",
                                             "Item/item03", "Item/item01"}));
  EXPECT_EQ(second, (std::vector<std::string>{"Item/item02", "Item/item03", "Item/item04", "Item/item05",
                                              "Item/item01", "Item/item02"}));
}

// Settings that do not fit are logged at creation; the cells read nothing outside their lists.
TEST(PictureUnitsTest, SettingsThatDoNotFit) {
  {
    UnitHarness u(Row("UnitShikakeZukei4"));
    ASSERT_NE(u.Arrive({{"m_ZukeiSprite", engine::Json::array()}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("UnitShikakeZukei4 on 'Unit': m_ZukeiSprite holds no picture"));
    // With no picture to step to, a tap still sounds but the state stays 0, so the kept entry
    // remains all zeros.
    u.Enter(Taps({1, 1, 2}));
    EXPECT_EQ(u.Count("PlayButtonTapSound"), 3);
    EXPECT_EQ(App::shikakePass["Zukei4"], "0000");
  }
  {
    UnitHarness u(Row("UnitShikakeZukei3"));
    ASSERT_NE(u.Arrive({{"m_Ango", {2, 0}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_Ango holds 2 pictures for 3 cells; it can never be solved"));
    // Two taps match both states the answer does hold and cell 3 is untouched, so only the
    // answer's length can make this fail.
    u.Enter(Taps({1, 1}));
    EXPECT_FALSE(u.Solves());
  }
  {
    UnitHarness u(Row("UnitShikakeZukei5"));
    // Edits the unit's description before it is created. Index 4 is the fifth child of the group,
    // Image5.
    ASSERT_NE(u.Create({}, [](engine::Json& unit) {
      for (auto& c : unit["children"]) {
        if (c["name"] == "GrpZukei") c["children"].erase(4);
      }
    }), nullptr);
    EXPECT_EQ(u.NewErrors(), (std::vector<std::string>{"UnitShikakeZukei5 on 'Unit': no child 'GrpZukei/Image5'"}));
    u.MoveEnd();
    // The right taps include one on the removed cell 5, whose answer is 1. Its state must
    // therefore still be counted although there is nothing to draw.
    u.Enter(u.row().right);
    EXPECT_TRUE(u.Solves());
  }
  {
    UnitHarness u(Row("UnitShikakeZukei6"));
    // Ten pictures are the most that one character a cell can keep, as indices 0 to 9. With
    // eleven, index 10 would need two, so the unit plays and solves but keeps nothing.
    ASSERT_NE(u.Arrive({{"m_ZukeiSprite", Pictures(10)}, {"m_Ango", {9, 0, 0, 0, 0, 0}}}), nullptr);
    EXPECT_TRUE(u.NewErrors().empty());
    u.Leave();
    ASSERT_NE(u.Arrive({{"m_ZukeiSprite", Pictures(11)}, {"m_Ango", {10, 0, 0, 0, 0, 0}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_ZukeiSprite holds 11 values"));
    for (int i = 0; i < 10; ++i) u.Enter(Taps({1}));
    EXPECT_FALSE(App::shikakePass.contains("Zukei6"));
    EXPECT_EQ(Shown(u, 1), "Item/item21");
    EXPECT_TRUE(u.Solves());
  }
  {
    UnitHarness u(Row("UnitShikakeZukei3"));
    // Set before arrival, when the entry is read. Three pictures allow 0 to 2, so the 3 spoils the
    // whole entry: cell 1 shows its first picture although its own character, 1, is in range.
    App::shikakePass["Zukei3"] = "130";
    ASSERT_NE(u.Arrive(), nullptr);
    EXPECT_TRUE(u.game().LogContains("malformed"));
    EXPECT_EQ(Shown(u, 1), "Item/item01");
  }
}

}  // namespace
}  // namespace game::test
