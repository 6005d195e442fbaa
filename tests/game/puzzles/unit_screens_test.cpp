// The puzzle units of the game's own demo screens (270 to 272, 275 to 278) in the main scene:
// their buttons wait for the camera, the UI hub's close-up boards hide them, and a solve's move
// still runs; the dials of 275 keep their positions for the visit and hold the move lock for a
// solve's move; the room's palettes colour 277's lamps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/render.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;

constexpr const char* kUnit270 = "PanelWall/PanelWallCanvas/Screen270/UnitShikake";
constexpr const char* kUnit271 = "PanelWall/PanelWallCanvas/Screen271/UnitShikake";
constexpr const char* kUnit275 = "PanelWall/PanelWallCanvas/Screen275/UnitShikake";
constexpr const char* kUnit277 = "PanelWall/PanelWallCanvas/Screen277/UnitShikake";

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

// The z angle of a dial of 275, in (-180, 180].
float DialZ(const GameHarness& h, int dial) {
  const engine::Object* o = h.Find("RoomController/UnitRoom/Dials/Dial" + std::to_string(dial));
  const float z = o ? o->transform().localEulerAngles().z : 999.0f;
  return z > 180.0f ? z - 360.0f : z;
}

// The dials of 275 are posed from the kept positions while the game view lasts; a return to the
// title and a continue starts them at the first angle.
TEST_F(UnitScreensTest, TheDialsStartAtTheFirstAngleAfterTheTitle) {
  Enter(275);
  for (int b : {1, 1, 3}) {
    ASSERT_TRUE(Tap(kUnit275, "Button" + std::to_string(b)));
    h.Advance(0.2);
  }
  EXPECT_NEAR(DialZ(h, 1), -90, 1e-3);
  Enter(276);
  Enter(275);
  EXPECT_NEAR(DialZ(h, 1), -90, 1e-3);
  EXPECT_NEAR(DialZ(h, 3), -45, 1e-3);
  ASSERT_TRUE(h.Send("UIController", "DispTitle"));
  h.Frames(1);
  ASSERT_TRUE(h.Send("UIController", "StartLoadGame"));
  h.Frames(1);
  EXPECT_TRUE(ApplicationController::shikakePass.empty());
  Enter(275);
  for (int dial = 1; dial <= 4; ++dial) EXPECT_NEAR(DialZ(h, dial), 0, 1e-3) << dial;
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

// OK during the last turn: the solve's move keeps the lock through the turn's end until the
// screen changes, 1 s later.
TEST_F(UnitScreensTest, ASolveDuringATurnKeepsTheLockForItsMove) {
  Enter(275);
  for (int b : {1, 1, 1, 3, 3, 3, 3, 3}) {
    ASSERT_TRUE(Tap(kUnit275, "Button" + std::to_string(b)));
    h.Advance(0.2);
  }
  EXPECT_FALSE(ApplicationController::onMoveLock);
  ASSERT_TRUE(Tap(kUnit275, "Button4"));
  ASSERT_TRUE(Tap(kUnit275, "OKButton"));
  EXPECT_TRUE(h.event(125));
  h.Advance(0.5);
  EXPECT_NEAR(DialZ(h, 4), -45, 1e-3);
  EXPECT_TRUE(ApplicationController::onMoveLock);
  EXPECT_EQ(h.screenNo(), 275);
  h.Advance(0.55);
  EXPECT_EQ(h.screenNo(), 276);
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

// 277's lamps take the colours of the room's three-colour palette.
TEST_F(UnitScreensTest, TheLampsTakeTheRoomsPalette) {
  Enter(277);
  const auto lamp = [&](int n) {
    const auto* r = h.Find("RoomController/UnitRoom/Lamps/Lamp" + std::to_string(n))->GetComponent<engine::Renderer>();
    return engine::ToColor32(r->material().color());
  };
  EXPECT_EQ(lamp(1), (engine::Color32{200, 60, 60, 255}));
  ASSERT_TRUE(Tap(kUnit277, "Button1"));
  EXPECT_EQ(lamp(1), (engine::Color32{60, 190, 90, 255}));
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

}  // namespace
}  // namespace game
