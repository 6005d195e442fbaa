// The game's own demo screens (250 to 256, entered from the beach by a switch, as walkthroughs
// do) play through with their move buttons: camera moves, the back table, the event back, and a
// screen replaced by a scripted scene once its event is set. Every screen has its camera row.
#include <gtest/gtest.h>

#include <string>

#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;

TEST(DemoScreensTest, DemosPlayThroughByTaps) {
  GameHarness h;
  ASSERT_TRUE(h.Boot());
  h.Frames(1);
  ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
  h.Frames(1);
  ASSERT_EQ(h.screenNo(), 100);
  // A step without a button enters its screen by a switch.
  const struct {
    const char* button;
    int screen;
    const char* why;
  } walk[] = {
      {nullptr, 250, ""},
      {"RightButton", 100, ""},
      // A to B to C, back, back: each back returns where the screen was entered from, not to its
      // own back screen (the beach).
      {nullptr, 252, "A"},
      {"UpButton", 253, "B"},
      {"UpButton", 255, "C"},
      {"BackButton", 253, "C's back table entry"},
      {"BackButton", 252, "B's entry is kept when B is reached by the back button"},
      {"BackButton", 100, "A has no back table"},
      // The tide pool sets event 1 on entry.
      {nullptr, 250, ""},
      {"UpButton", 256, ""},
      {"BackButton", 250, ""},
      {"UpButton", 256, ""},
      {"BackButton", 250, ""},
      {"RightButton", 100, ""},
      // With event 1 set, B's event back wins over its back table.
      {nullptr, 252, ""},
      {"UpButton", 253, ""},
      {"BackButton", 250, "the event back"},
      // The beach's east view is replaced by the scripted scene once event 1 is set.
      {"LeftButton", 254, "251 is switched on arrival"},
  };
  for (const auto& step : walk) {
    const std::string what = step.button ? step.button : "a switch";
    if (step.button) {
      EXPECT_TRUE(h.Tap(std::string(test::kMoveButtons) + step.button).fired) << what << " on " << h.screenNo();
    } else {
      ASSERT_TRUE(h.Send("PanelWall", "OnScreenButton", step.screen));
    }
    h.Advance(1.2);  // the longest camera move is 0.3 s + 0.8 s
    ASSERT_EQ(h.screenNo(), step.screen) << "after " << what << " " << step.why;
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
