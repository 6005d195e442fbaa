// The game's own screens play through with the move buttons alone: every screen has its camera
// row, and the solved close-up replaces the beach's east view by the scripted scene.
#include <gtest/gtest.h>

#include <string>

#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;

TEST(DemoScreensTest, BeachPlaysThroughByTaps) {
  GameHarness h;
  ASSERT_TRUE(h.Boot());
  h.Frames(1);
  ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
  h.Frames(1);
  ASSERT_EQ(h.screenNo(), 100);
  const auto tap = [&](const char* button) {
    EXPECT_TRUE(h.Tap(std::string(test::kMoveButtons) + button).fired) << button << " on " << h.screenNo();
    h.Advance(1.2);  // the longest camera move is 0.3 s + 0.8 s
  };
  const struct {
    const char* button;
    int screen;
  } walk[] = {
      {"LeftButton", 101}, {"RightButton", 100}, {"UpButton", 110}, {"UpButton", 111},
      {"BackButton", 100},  // 111 saved event 1 on entry: its event back leads to the beach
      {"RightButton", 112},  // 102 is replaced once event 1 is set: the scripted scene
  };
  for (const auto& step : walk) {
    tap(step.button);
    ASSERT_EQ(h.screenNo(), step.screen) << "after " << step.button;
  }
  EXPECT_TRUE(h.event(1));
  EXPECT_TRUE(h.IsShown("CanvasUI/GameUIObj/GameUICinemaCanvas"));
  h.Advance(1.5);  // the scene goes on to the beach by itself
  EXPECT_EQ(h.screenNo(), 100);
  EXPECT_FALSE(h.IsShown("CanvasUI/GameUIObj/GameUICinemaCanvas"));
  EXPECT_FALSE(App::onMoveLock);
  EXPECT_TRUE(h.LogLines("camera table: no row").empty());
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

}  // namespace
}  // namespace game
