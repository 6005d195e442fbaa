// Press-in-order units: the checklist rows of the five classes, and what is their own (lit
// buttons, the restart after a full entry, the fixed entries, the colours left behind).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

const engine::Json kColors = {{"m_OffColor", kOffColor}, {"m_OnColor", kOnColor}};

UnitRow OrderRow(const char* type, int buttons, engine::Json answer, std::vector<std::string> right,
                 std::vector<std::string> wrong) {
  const bool pushes = std::string(type) != "UnitShikakeJunbanOshi10";
  const bool del = std::string(type) == "UnitShikakeJunbanOshi5" || std::string(type) == "UnitShikakeJunbanOshi6";
  return {.type = type, .handlers = Buttons(1, buttons), .animation = pushes ? 0.1 : 0.0,
          .busy = pushes ? Busy::Flag : Busy::None, .del = del,
          .offOnDestroy = std::string(type) == "UnitShikakeJunbanOshi6", .answer = "m_Kaito",
          .settings = Merge(Merge(kColors, ArrayPaths(buttons)), {{"m_Kaito", std::move(answer)}}),
          .right = std::move(right), .wrong = std::move(wrong)};
}

const std::vector<UnitRow>& OrderRows() {
  static const std::vector<UnitRow> rows = {
      OrderRow("UnitShikakeJunbanOshi5", 5, {3, 1, 5, 2, 4}, Taps({3, 1, 5, 2, 4}), Taps({3, 1, 5, 4, 2})),
      OrderRow("UnitShikakeJunbanOshi6", 6, {6, 1, 5, 2, 4, 3}, Taps({6, 1, 5, 2, 4, 3}), Taps({6, 1, 5, 2, 3, 4})),
      OrderRow("UnitShikakeJunbanOshi8", 8, {8, 1, 7, 2, 6, 3, 5, 4}, Taps({8, 1, 7, 2, 6, 3, 5, 4}),
               Taps({8, 1, 7, 2, 6, 3, 4, 5})),
      OrderRow("UnitShikakeJunbanOshi9", 9, {9, 1, 8, 2, 7, 3, 6, 4, 5}, Taps({9, 1, 8, 2, 7, 3, 6, 4, 5}),
               Taps({9, 1, 8, 2, 7, 3, 6, 5, 4})),
      OrderRow("UnitShikakeJunbanOshi10", 10, {10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, Taps({10, 1, 9, 2, 8, 3, 7, 4, 6, 5}),
               Taps({10, 1, 9, 2, 8, 3, 7, 4, 5, 6})),
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(OrderUnits, UnitChecklist, ::testing::ValuesIn(OrderRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(OrderRows(), type); }

const engine::Color32 kOn{250, 200, 40, 255};
const engine::Color32 kOff{40, 40, 60, 255};

// The buttons lit, by number.
std::vector<int> Lit(const UnitHarness& u, int buttons) {
  std::vector<int> out;
  for (int b = 1; b <= buttons; ++b) {
    if (u.color(u.part("Button" + std::to_string(b))) == kOn) out.push_back(b);
  }
  return out;
}

TEST(OrderUnitsTest, ALitButtonIsDroppedWithoutASound) {
  for (const UnitRow& row : OrderRows()) {
    SCOPED_TRACE(row.type);
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(Taps({2}));
    const std::size_t mark = u.mark();
    ASSERT_TRUE(u.Press("OnButton2"));
    u.Wait();
    EXPECT_TRUE(u.Texts(mark).empty());
    EXPECT_TRUE(u.PartsAtRest());
    EXPECT_EQ(Lit(u, 5), (std::vector<int>{2}));
  }
}

// With an answer shorter than the row, the first new press after a full entry turns the lit
// buttons off and lights only itself, as the first press of a new entry.
TEST(OrderUnitsTest, TheFirstNewPressAfterAFullEntryStartsANewOne) {
  UnitHarness u(Row("UnitShikakeJunbanOshi5"));
  ASSERT_NE(u.Arrive({{"m_Kaito", {4, 2, 5}}}), nullptr);
  u.Enter(Taps({1, 2, 3}));
  EXPECT_EQ(Lit(u, 5), (std::vector<int>{1, 2, 3}));
  u.Enter(Taps({4}));
  EXPECT_EQ(Lit(u, 5), (std::vector<int>{4}));
  u.Enter(Taps({2, 5}));
  EXPECT_TRUE(u.Solves());
  EXPECT_EQ(Lit(u, 5), (std::vector<int>{2, 4, 5}));  // the buttons stay lit
}

TEST(OrderUnitsTest, AllLitWithAFullAnswerNothingChangesUntilOk) {
  UnitHarness u(Row("UnitShikakeJunbanOshi5"));
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({3, 1, 5, 2, 4}));
  const std::size_t mark = u.mark();
  u.Enter(Taps({1, 2, 3, 4, 5}));
  EXPECT_TRUE(u.Texts(mark).empty());
  EXPECT_EQ(Lit(u, 5), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(u.Solves());
}

// An unfinished order fails and turns every button off.
TEST(OrderUnitsTest, AnUnfinishedOrderFails) {
  UnitHarness u(Row("UnitShikakeJunbanOshi8"));
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({8, 1, 7}));
  EXPECT_FALSE(u.Solves());
  EXPECT_TRUE(Lit(u, 8).empty());
}

// The fixed entries have 8 or 10 slots: an answer of all nine buttons is 9 numbers or 10 with a
// last 0; a longer answer is logged and never solves.
TEST(OrderUnitsTest, TheFixedEntriesAndAnswersThatDoNotFit) {
  const struct {
    const char* type;
    engine::Json answer;
    bool fits;
  } cases[] = {
      {"UnitShikakeJunbanOshi9", {9, 1, 8, 2, 7, 3, 6, 4, 5, 0}, true},
      {"UnitShikakeJunbanOshi9", {9, 1, 8, 2, 7, 3, 6, 4, 5, 0, 0}, false},
      {"UnitShikakeJunbanOshi8", {8, 1, 7, 2, 6, 3, 5, 4, 0}, false},
      {"UnitShikakeJunbanOshi10", {10, 1, 9, 2, 8, 3, 7, 4, 6, 5, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.answer.dump());
    const UnitRow& row = Row(c.type);
    UnitHarness u(row);
    ASSERT_NE(u.Create({{"m_Kaito", c.answer}}), nullptr);
    const auto errors = u.NewErrors();
    EXPECT_EQ(errors.size(), c.fits ? 0u : 1u);
    if (!c.fits && !errors.empty()) {
      EXPECT_NE(errors[0].find("m_Kaito holds"), std::string::npos) << errors[0];
    }
    u.MoveEnd();
    u.Enter(row.right);
    EXPECT_EQ(u.Solves(), c.fits);
  }
}

// Without a push or a guard, every tap is taken, one a frame or several in one.
TEST(OrderUnitsTest, TheTenButtonRowTakesATapEveryFrame) {
  const UnitRow& row = Row("UnitShikakeJunbanOshi10");
  UnitHarness u(row);
  ASSERT_NE(u.Arrive(), nullptr);
  for (const auto& h : row.right) {
    ASSERT_TRUE(u.Press(h));
    u.Frames(1);
  }
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 10);
  EXPECT_TRUE(u.Solves());
}

// With an answer of length 0 a press lights only its own button and stores nothing.
TEST(OrderUnitsTest, AnEmptyAnswerLightsOnlyThePressedButton) {
  UnitHarness u(Row("UnitShikakeJunbanOshi6"));
  ASSERT_NE(u.Arrive({{"m_Kaito", engine::Json::array()}}), nullptr);
  u.Enter(Taps({2}));
  u.Enter(Taps({5}));
  EXPECT_EQ(Lit(u, 6), (std::vector<int>{5}));
  u.Enter(Taps({5}));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 3);
  EXPECT_TRUE(u.Solves());
}

}  // namespace
}  // namespace game::test
