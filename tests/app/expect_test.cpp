// `expect`: each kind passes on what is there and fails saying what it found.
#include <gtest/gtest.h>

#include <string>

#include "app/terminal.hpp"
#include "engine/render/render.hpp"
#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;

// Builds one known game state, then runs a table of commands against it in order. The order
// matters for the log cases, since each successful match moves the point from which the next
// search starts.
TEST(ExpectTest, EachKindPassesOrSaysWhatItFound) {
  test::GameHarness h;
  ASSERT_TRUE(h.Boot());
  // Starting a game hides the title layer and leads to screen 100, which the screen, shown and
  // hidden cases count on.
  ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
  h.Frames(1);
  // Only event 5 is set here; event 6 stays unset to serve the opposite cases.
  App::SaveEventInfoProc(5);
  App::itemInfo[8] = 1;
  // State 2 is what makes item 3 the selected one in the "expect selected" cases.
  App::itemInfo[3] = 2;
  // Slot 1 is left alone, so it reports the empty value 99.
  App::itemTBL[0] = 8;
  auto& world = h.world();
  // An alpha of 0.5 is 127.5 on the 0 to 255 scale and is reported as 128, so the case asking for
  // 128 passes and the one asking for 255 fails.
  world.CreateObject("Lamp")->AddComponent<engine::MeshRenderer>()->material().SetColor({1, 0, 0, 0.5f});
  // The pose case asks for (180, 0, 180), which is the same orientation as (0, 180, 0), so it
  // passes only if rotations are compared and not the three angles.
  world.CreateObject("Turned")->transform().SetLocalEulerAngles({0, 180, 0});
  // The order of these two lines matters: matching "#8 taken" in the second also passes the first,
  // so the later searches for the tide line find nothing.
  h.log().Info("the tide has turned");
  h.log().Info("item #8 taken");
  // Created after the lines are logged and still expected to find them, so a search covers earlier
  // output too.
  app::Terminal terminal(h.engine());

  // The pose rows bracket the tolerance: a height of 1.605 against 1.6 passes and 1.62 fails,
  // while 365 degrees counts as 5.
  const struct {
    const char* command;
    bool ok;
    const char* output;  // the start of the output
  } cases[] = {
      {"expect screen 100", true, "ok: screen 100"},
      {"expect screen 250", false, "expected screen 250; found screen 100"},
      {"expect event 5 set", true, "ok: event 5 set"},
      {"expect event 6 unset", true, "ok: event 6 unset"},
      {"expect event 6 set", false, "expected event 6 set; found event 6 unset"},
      {"expect item 8 1", true, "ok: item 8 in state 1 GET_ITEM"},
      {"expect item 8 9", false, "expected item 8 in state 9 DELETE_ITEM; found item 8 in state 1 GET_ITEM"},
      {"expect slot 0 8", true, "ok: slot 0 holding item 8"},
      {"expect slot 1 8", false, "expected slot 1 holding item 8; found slot 1 empty (99)"},
      {"expect selected 3", true, "ok: selected 3"},
      {"expect selected none", false, "expected selected none; found selected 3"},
      {"expect shown PanelWall/PanelWallCanvas/Screen100", true, "ok: PanelWall/PanelWallCanvas/Screen100 shown"},
      {"expect shown CanvasUI/TitleUIObj", false,
       "expected CanvasUI/TitleUIObj shown; found CanvasUI/TitleUIObj hidden (it is inactive)"},
      {"expect shown CanvasUI/TitleUIObj/TitleUIStaticCanvas", false,
       "expected CanvasUI/TitleUIObj/TitleUIStaticCanvas shown; found CanvasUI/TitleUIObj/TitleUIStaticCanvas hidden "
       "(CanvasUI/TitleUIObj is inactive)"},
      {"expect shown Nowhere/Thing", false, "expected Nowhere/Thing shown; found no object at Nowhere/Thing"},
      {"expect hidden CanvasUI/TitleUIObj", true, "ok: CanvasUI/TitleUIObj hidden (it is inactive)"},
      {"expect hidden Nowhere/Thing", true, "ok: nothing at Nowhere/Thing"},
      {"expect hidden PanelWall", false, "expected PanelWall hidden; found PanelWall shown"},
      {"expect pose \"MainCameraGrp/Main Camera\" 0 1.6 -6 5 0 0", true,
       "ok: MainCameraGrp/Main Camera at (0, 1.6, -6) turned (5, 0, 0)"},
      {"expect pose \"MainCameraGrp/Main Camera\" 0 1.605 -6 365 0 -0.005", true, "ok: "},
      {"expect pose \"MainCameraGrp/Main Camera\" 0 1.6 -6 5 0 1", false,
       "expected MainCameraGrp/Main Camera at (0, 1.6, -6) turned (5, 0, 1); found MainCameraGrp/Main Camera at "
       "(0, 1.6, -6) turned (5, 0, 0)"},
      {"expect pose \"MainCameraGrp/Main Camera\" 0 1.62 -6 5 0 0", false, "expected "},
      {"expect pose Turned 0 0 0 180 0 180", true, "ok: Turned at (0, 0, 0) turned "},  // the same rotation
      {"expect pose Nowhere 0 0 0 0 0 0", false, "expected a pose of Nowhere; found no object at Nowhere"},
      {"expect color CanvasUI/FadeUICanvas/FadeImage 0 0 0 0", true,
       "ok: CanvasUI/FadeUICanvas/FadeImage coloured (0, 0, 0, 0) (image colour)"},
      {"expect color Lamp 255 0 0 128", true, "ok: Lamp coloured (255, 0, 0, 128) (renderer _Color)"},
      {"expect color Lamp 255 0 0 255", false,
       "expected Lamp coloured (255, 0, 0, 255); found Lamp coloured (255, 0, 0, 128) (renderer _Color)"},
      {"expect color PanelWall 0 0 0 0", false,
       "expected a colour of PanelWall; found PanelWall has neither a renderer nor an image"},
      {"expect log \"#8 taken\"", true, "ok: [info] item #8 taken"},
      {"expect log tide has   # a comment", false, "expected a log line containing 'tide has'"},  // already past it
      {"expect log item", false, "expected a log line containing 'item'"},
      {"expect log the tide has turned", false,
       "expected a log line containing 'the tide has turned'; found no log line since the last 'expect log' contains "
       "it"},
      // Usage faults fail too.
      {"expect screen", false, "expect screen N\nusage: "},
      {"expect item 60 1", false, "expect item N STATE (N 0..59, STATE 0..5 or 9)"},
      {"expect item 1 7", false, "expect item N STATE"},
      {"expect slot 20 99", false, "expect slot I ITEM"},
      {"expect color Lamp 256 0 0 0", false, "expect color PATH R G B A (0..255)"},
      {"expect log", false, "expect log TEXT"},
      {"expect weather sunny", false, "no expect kind 'weather'"},
  };
  for (const auto& c : cases) {
    // Names the command in a failure message, as all rows share the same two checks.
    SCOPED_TRACE(c.command);
    const auto result = terminal.Run(c.command);
    EXPECT_EQ(result.ok, c.ok);
    // Only the start is compared, so a row may give just "ok: " or "expected " and leave the rest
    // open. The full output is printed on a mismatch.
    EXPECT_TRUE(result.output.starts_with(c.output)) << result.output;
  }
}

}  // namespace
}  // namespace game
