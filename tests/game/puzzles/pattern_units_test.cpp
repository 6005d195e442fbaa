// On-off pattern units: the checklist rows of the five classes, and what is their own (toggling,
// an answer shorter or longer than the row, the switch boards' text answer and their toggle in
// the middle of the push).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

const engine::Json kColors = {{"m_OffColor", kOffColor}, {"m_OnColor", kOnColor}};
const engine::Json kSwitchColors = {{"m_ButtonOffColor", kOffColor}, {"m_ButtonOnColor", kOnColor}};

const std::vector<UnitRow>& PatternRows() {
  static const std::vector<UnitRow> rows = [] {
    std::vector<UnitRow> r;
    r.push_back({.type = "UnitShikakeButtonColor8", .handlers = Buttons(1, 8), .busy = Busy::Call, .sound = true,
                 .answer = "m_Kaito",
                 .settings = Merge(Merge(kColors, ArrayPaths(8)), {{"m_TagName", "Panel"}, {"m_Kaito", {1, 0, 1, 1, 0, 0, 1, 0}}}),
                 .right = Taps({1, 3, 4, 7}), .wrong = Taps({1, 3, 4, 8})});
    r.push_back({.type = "UnitShikakeButtonOshiColor9", .handlers = Buttons(1, 9), .animation = 0.1,
                 .busy = Busy::Flag, .sound = true, .answer = "m_Kaito",
                 .settings = Merge(Merge(kColors, ArrayPaths(9)), {{"m_Kaito", {0, 1, 0, 1, 0, 1, 0, 1, 1}}}),
                 .right = Taps({2, 4, 6, 8, 9}), .wrong = Taps({2, 4, 6, 8})});
    r.push_back({.type = "UnitShikakeButtonOshiColor10", .handlers = Buttons(1, 10), .animation = 0.1,
                 .busy = Busy::Flag, .sound = true, .answer = "m_Kaito",
                 .settings = Merge(Merge(kColors, ArrayPaths(10)), {{"m_TagName", "Panel"}, {"m_OnMoveButton", true},
                                                                     {"m_Kaito", {1, 1, 0, 0, 0, 0, 0, 0, 1, 1}}}),
                 .right = Taps({1, 2, 9, 10}), .wrong = Taps({1, 2, 9, 10, 5})});
    r.push_back({.type = "UnitShikakeSwitchOshi15", .handlers = Buttons(1, 15), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .answer = "m_Kaito", .emptyAnswerSolves = false,
                 .settings = Merge(Merge(kSwitchColors, ArrayPaths(15)), {{"m_Kaito", "101000000000001"}}),
                 .right = Taps({1, 3, 15}), .wrong = Taps({1, 3, 14})});
    r.push_back({.type = "UnitShikakeSwitchOshi18", .handlers = Buttons(1, 18), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .answer = "m_Kaito", .emptyAnswerSolves = false,
                 .settings = Merge(Merge(kSwitchColors, ArrayPaths(18)), {{"m_Kaito", "010000000000000011"}}),
                 .right = Taps({2, 17, 18}), .wrong = Taps({2, 17, 16})});
    return r;
  }();
  return rows;
}

INSTANTIATE_TEST_SUITE_P(PatternUnits, UnitChecklist, ::testing::ValuesIn(PatternRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(PatternRows(), type); }

const engine::Color32 kOff{40, 40, 60, 255};
const engine::Color32 kOn{250, 200, 40, 255};

TEST(PatternUnitsTest, ATapTogglesOneButtonAndTwoTapsTurnItOffAgain) {
  for (const UnitRow& row : PatternRows()) {
    SCOPED_TRACE(row.type);
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(), nullptr);
    engine::Object* first = u.part("Button1");
    engine::Object* second = u.part("Button2");
    u.Enter(Taps({1}));
    EXPECT_EQ(u.color(first), kOn);
    EXPECT_EQ(u.color(second), kOff);
    u.Enter(Taps({1}));
    EXPECT_EQ(u.color(first), kOff);
    // Right after any number of taps, the right pattern is accepted.
    u.Enter(Taps({2, 2, 1, 1}));
    u.Enter(row.right);
    EXPECT_TRUE(u.Solves());
  }
}

TEST(PatternUnitsTest, AShortAnswerLeavesTheButtonsPastItFree) {
  UnitHarness u(Row("UnitShikakeButtonColor8"));
  ASSERT_NE(u.Arrive({{"m_Kaito", {1, 0}}}), nullptr);
  u.Enter(Taps({1, 5, 8}));
  EXPECT_TRUE(u.Solves());
}

TEST(PatternUnitsTest, AnAnswerLongerThanTheRowIsLoggedAndNeverSolves) {
  UnitHarness u(Row("UnitShikakeButtonColor8"));
  ASSERT_NE(u.Create({{"m_Kaito", {1, 0, 0, 0, 0, 0, 0, 0, 0}}}), nullptr);
  const auto errors = u.NewErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("m_Kaito holds 9 states for 8 buttons"), std::string::npos) << errors[0];
  u.MoveEnd();
  u.Enter(Taps({1}));
  EXPECT_FALSE(u.Solves());
}

// A path list shorter than the buttons is logged once; the buttons past it still sound and
// record, with nothing to colour.
TEST(PatternUnitsTest, APathListShorterThanTheButtonsIsLogged) {
  UnitHarness u(Row("UnitShikakeButtonOshiColor9"));
  ASSERT_NE(u.Create(ArrayPaths(5)), nullptr);
  const auto errors = u.NewErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("UnitShikakeButtonOshiColor9 on 'Unit': m_ButtonPass holds 5 paths for 9 buttons"),
            std::string::npos)
      << errors[0];
  u.MoveEnd();
  u.Enter(Taps({2, 4, 6, 8, 9}));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 5);
  EXPECT_EQ(u.color(u.part("Button9")), (engine::Color32{255, 0, 255, 255}));  // as the room made it
  EXPECT_EQ(u.color(u.part("Button4")), kOn);
  EXPECT_TRUE(u.Solves());
}

// Without `m_OnMoveButton` the buttons only change colour: no push, no guard.
TEST(PatternUnitsTest, WithoutItsMoveOptionTheTenButtonPanelOnlyLightsUp) {
  UnitHarness u(Row("UnitShikakeButtonOshiColor10"));
  ASSERT_NE(u.Arrive({{"m_OnMoveButton", false}}), nullptr);
  for (const auto& h : u.row().right) ASSERT_TRUE(u.Press(h));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 4);
  EXPECT_TRUE(u.PartsAtRest());
  EXPECT_TRUE(u.Solves());
}

// A switch toggles when its push-in ends, 0.05 s after the tap: OK before that judges the
// pattern without it.
TEST(PatternUnitsTest, ASwitchTogglesWhenItIsPushedIn) {
  UnitHarness u(Row("UnitShikakeSwitchOshi15"));
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({1, 3}));
  ASSERT_TRUE(u.Press("OnButton15"));
  u.Frames(2);
  EXPECT_EQ(u.color(u.part("Button15")), kOff);
  EXPECT_FALSE(u.Solves());
  // The failure turned everything off; the pending switch toggles on its own afterwards.
  u.Advance(0.1);
  EXPECT_EQ(u.color(u.part("Button15")), kOn);
  EXPECT_EQ(u.color(u.part("Button1")), kOff);
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({1, 3}));
  ASSERT_TRUE(u.Press("OnButton15"));
  u.Advance(0.05);
  EXPECT_EQ(u.color(u.part("Button15")), kOn);
  EXPECT_TRUE(u.Solves());
}

TEST(PatternUnitsTest, ASwitchAnswerOfAnotherLengthOrCharactersNeverSolves) {
  for (const char* answer : {"10100000000000", "1010000000000010", "10100000000000x", "201000000000001", ""}) {
    SCOPED_TRACE(std::string("answer \"") + answer + "\"");
    UnitHarness u(Row("UnitShikakeSwitchOshi15"));
    ASSERT_NE(u.Arrive({{"m_Kaito", answer}}), nullptr);
    u.Enter(Taps({1, 3, 15}));
    EXPECT_FALSE(u.Solves());
    u.Enter(Taps({1, 3}));
    EXPECT_FALSE(u.Solves());
  }
}

}  // namespace
}  // namespace game::test
