// The puzzle units of the game's own demo screens (270 to 272) in the main scene: their buttons
// wait for the camera, the UI hub's close-up boards hide them, and a solve's move still runs.
#include <gtest/gtest.h>

#include <string>

#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;

constexpr const char* kUnit270 = "PanelWall/PanelWallCanvas/Screen270/UnitShikake";
constexpr const char* kUnit271 = "PanelWall/PanelWallCanvas/Screen271/UnitShikake";

class UnitScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Boot());
    h.Frames(1);
    ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
    h.Frames(1);
  }
  void Enter(int screenNo) {
    ASSERT_TRUE(h.Send("PanelWall", "OnScreenButton", screenNo));
    h.Frames(1);
  }
  bool Tap(const std::string& unit, const std::string& button) {
    return h.Tap(unit + "/GrpButtonObj/" + button).fired;
  }
  void Solve270() {
    for (int b : {2, 4, 1, 3}) {
      ASSERT_TRUE(Tap(kUnit270, "Button" + std::to_string(b)));
      h.Advance(0.15);
    }
    ASSERT_TRUE(Tap(kUnit270, "OKButton"));
  }

  GameHarness h;
};

// With a camera move the buttons show when the camera arrives; without one, in the frame the
// screen starts.
TEST_F(UnitScreensTest, TheButtonsWaitForTheCamera) {
  Enter(270);
  EXPECT_FALSE(h.IsShown(std::string(kUnit270) + "/GrpButtonObj"));
  h.Advance(0.7);
  EXPECT_FALSE(h.IsShown(std::string(kUnit270) + "/GrpButtonObj"));
  h.Advance(0.2);
  EXPECT_TRUE(h.IsShown(std::string(kUnit270) + "/GrpButtonObj"));
  Enter(271);
  EXPECT_TRUE(h.IsShown(std::string(kUnit271) + "/GrpButtonObj"));
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

// A close-up board hides the screen's units: no tap reaches them; a solve's move still runs.
TEST_F(UnitScreensTest, ACloseUpBoardHidesTheUnitButNotItsMove) {
  Enter(270);
  h.Advance(1);
  ASSERT_TRUE(h.Send("UIController", "UnDispMenuButtonForZoomBoard"));
  EXPECT_FALSE(h.IsShown(kUnit270));
  EXPECT_FALSE(Tap(kUnit270, "Button2"));
  ASSERT_TRUE(h.Send("UIController", "DispMenuButtonForZoomBoard"));
  Solve270();
  EXPECT_TRUE(h.event(125));
  ASSERT_TRUE(h.Send("UIController", "UnDispMenuButtonForZoomBoard"));
  h.Advance(1.1);
  EXPECT_EQ(h.screenNo(), 271);
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

}  // namespace
}  // namespace game
