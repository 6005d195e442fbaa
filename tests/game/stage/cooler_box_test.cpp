// The cooler box's lock as a puzzle unit: its row in the checklist of every unit, and what it
// does besides: its buttons belong to the beach controller, whose beach-view set gives way to
// them while the close-up is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/application_controller.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;

constexpr const char* kBeach = "RoomController/ShikakeObj/ShikakeSunahama";

// The beach controller as the lock finds it, with its two button sets.
engine::Json BeachRoom() {
  return {{"name", "ShikakeObj"},
          {"children",
           {{{"name", "ShikakeSunahama"},
             {"components",
              {{{"type", "Q47ShikakeSunahama"},
                {"m_CoolerBoxButtonGrpObj", {{"ref", "ShikakeSunahama/q47_coolerbox_buttonGRP"}}},
                {"m_CoolerBoxButtonObj", {{"ref", "ShikakeSunahama/q47_coolerbox_button"}}}}}},
             {"children",
              {{{"name", "q47_coolerbox_buttonGRP"}}, {{"name", "q47_coolerbox_button"}, {"active", false}}}}}}}};
}

std::vector<std::string> CoolerButtons() {
  std::vector<std::string> out;
  for (int k = 1; k <= 12; ++k) {
    out.push_back("ShikakeObj/ShikakeSunahama/q47_coolerbox_button/q47_coolerbox_button" + std::to_string(k));
  }
  return out;
}

UnitRow CoolerBoxRow() {
  return {.type = "Q47ShikakeCoolerBoxScreen", .handlers = Buttons(1, 12), .records = Records::Tap, .animation = 0.1,
          .busy = Busy::Flag, .answer = "m_Kaito",
          .settings = {{"m_Kaito", {0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0}}, {"m_OffColor", kOffColor}, {"m_OnColor", kOnColor}},
          .right = Taps({2, 5, 6, 7, 8, 9, 11}), .wrong = Taps({2, 5, 6, 7, 8, 9, 12}), .roomChildren = BeachRoom(),
          .ownParts = CoolerButtons()};
}

INSTANTIATE_TEST_SUITE_P(Stage, UnitChecklist, ::testing::Values(CoolerBoxRow()), RowName);

// While the close-up is open its lit set shows instead of the beach view's; leaving turns them
// back. A press pulses the button to the peak scale and back.
TEST(CoolerBoxTest, TheCloseUpShowsTheLitSetUntilItIsLeft) {
  UnitHarness u(CoolerBoxRow());
  auto& g = u.game();
  ASSERT_NE(u.Arrive({{"m_ScaleValue", 1.5}}), nullptr);
  EXPECT_FALSE(g.IsShown(std::string(kBeach) + "/q47_coolerbox_buttonGRP"));
  EXPECT_TRUE(g.IsShown(std::string(kBeach) + "/q47_coolerbox_button"));
  ASSERT_TRUE(u.Press("OnButton3"));
  u.Advance(0.05);
  EXPECT_NEAR(u.part("q47_coolerbox_button3")->transform().localScale().x, 1.5f, 1e-4f);
  u.Wait();
  EXPECT_EQ(u.color(u.part("q47_coolerbox_button3")), (engine::Color32{250, 200, 40, 255}));
  ASSERT_TRUE(u.Press("OnButton3"));
  u.Wait();
  EXPECT_EQ(u.color(u.part("q47_coolerbox_button3")), (engine::Color32{40, 40, 60, 255}));
  u.Leave();
  EXPECT_TRUE(g.IsShown(std::string(kBeach) + "/q47_coolerbox_buttonGRP"));
  EXPECT_FALSE(g.IsShown(std::string(kBeach) + "/q47_coolerbox_button"));
  EXPECT_TRUE(u.Errors().empty()) << u.Errors().front();
}

// Without the beach controller the lock still takes its entry and says what it misses.
TEST(CoolerBoxTest, WithoutTheBeachItIsLoggedAndStillWorks) {
  UnitRow row = CoolerBoxRow();
  row.roomChildren = nullptr;
  row.ownParts.clear();
  UnitHarness u(row);
  ASSERT_NE(u.Arrive(), nullptr);
  const auto errors = u.NewErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("ShikakeObj/ShikakeSunahama"), std::string::npos) << errors.front();
  u.Enter(row.right);
  EXPECT_TRUE(u.Solves());
  u.Leave();
  EXPECT_TRUE(u.NewErrors().empty());
}

}  // namespace
}  // namespace game::test
