// Screen switching: the back rules and the table of where a screen was first entered from, the
// move buttons and the move lock, two switches in one frame, a screen without a template, and
// the start screen chosen from the saved events.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/core/application_controller.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::HarnessOptions;
using test::PlayTest;

class PanelWallTest : public PlayTest {};

// The test screens: A=200 (up: B), B=201 (back: 299, returns where it came from, event back to
// 250 once event 5 is set, up: C), C=202 (back: B), D=203 (up: B), 250 (up: B).
TEST_F(PanelWallTest, BackReturnsToWhereTheScreenWasFirstEnteredFrom) {
  enum Kind { To, Up, Back, SetEvent, ClearEvent };
  struct Step {
    Kind kind;
    int n;       // screen to go to, or event
    int expect;  // screen on show afterwards
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"back from C to B keeps B -> A; back from B uses and removes it",
       {{To, 200, 200}, {Up, 0, 201}, {Up, 0, 202}, {Back, 0, 201}, {Back, 0, 200}, {Up, 0, 201}, {Back, 0, 200}}},
      {"entering B again from D keeps B -> A",
       {{To, 200, 200}, {Up, 0, 201}, {To, 203, 203}, {Up, 0, 201}, {Back, 0, 200}}},
      {"an entry is removed once used",
       {{To, 200, 200}, {Up, 0, 201}, {Back, 0, 200}, {To, 202, 202}, {Back, 0, 201}, {Back, 0, 299}}},
      {"the event back wins and leaves the entry",
       {{To, 200, 200}, {Up, 0, 201}, {SetEvent, 5, 201}, {Back, 0, 250}, {ClearEvent, 5, 250}, {Up, 0, 201},
        {Back, 0, 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      switch (s.kind) {
        case To: Go(s.n); break;
        case Up: EXPECT_TRUE(TapMove("UpButton").fired); break;
        case Back: EXPECT_TRUE(TapMove("BackButton").fired); break;
        case SetEvent: App::eventInfo[static_cast<std::size_t>(s.n)] = true; break;
        case ClearEvent: App::eventInfo[static_cast<std::size_t>(s.n)] = false; break;
      }
      h->Frames(1);
      ASSERT_EQ(h->screenNo(), s.expect);
    }
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(PanelWallTest, BackSendsTheScreensMessageFirstAndGameStartEmptiesTheTable) {
  Play();
  Enter(200);
  ASSERT_TRUE(TapMove("UpButton").fired);
  h->Frames(1);
  ASSERT_TRUE(TapMove("UpButton").fired);
  h->Frames(1);
  ASSERT_EQ(h->screenNo(), 202);
  ASSERT_TRUE(TapMove("BackButton").fired);
  EXPECT_EQ(journal, (std::vector<std::string>{"ProbeObj: BackPing"}));
  h->Frames(1);
  EXPECT_EQ(panelWall()->backScreenTable, (std::map<int, int>{{201, 200}}));

  ASSERT_TRUE(h->Send("PanelWall", "GameStartInitProc"));
  EXPECT_TRUE(panelWall()->backScreenTable.empty());
  EXPECT_EQ(h->screenNo(), 100);
}

TEST_F(PanelWallTest, MoveButtonsFollowTheScreenAndTheMoveLock) {
  Play();
  // Screen 100 has only a left neighbour.
  EXPECT_TRUE(MoveButtonShown("LeftButton"));
  for (const char* b : {"RightButton", "UpButton", "BackButton"}) EXPECT_FALSE(MoveButtonShown(b)) << b;
  ASSERT_TRUE(h->Send("PanelWall", "OnUpButton"));  // no up neighbour: nothing
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 100);

  // Locked (a scripted phase): the buttons' operations do nothing, a script's switch still acts.
  App::onMoveLock = true;
  ASSERT_TRUE(h->Send("PanelWall", "OnLeftButton"));
  ASSERT_TRUE(h->Send("PanelWall", "OnBackButton"));
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 100);
  Go(201);
  EXPECT_EQ(h->screenNo(), 201);
  // Until the new screen has started, no number is set and no button acts.
  App::onMoveLock = false;
  ASSERT_TRUE(h->Send("PanelWall", "OnBackButton"));
  EXPECT_EQ(h->screenNo(), 201);
  h->Frames(1);
  EXPECT_TRUE(MoveButtonShown("BackButton"));
  EXPECT_TRUE(MoveButtonShown("UpButton"));
  EXPECT_FALSE(MoveButtonShown("LeftButton"));
  EXPECT_FALSE(App::onMoveLock);
}

TEST_F(PanelWallTest, SecondSwitchInOneFrameLeavesOnlyTheLastScreen) {
  Play();
  Go(210);  // saves event 90 and sends "StartPing" when it starts
  Go(211);
  h->Frames(1);
  EXPECT_EQ(screenObjects(), (std::vector<std::string>{"Screen211"}));
  EXPECT_FALSE(h->event(90));
  EXPECT_TRUE(Got("StartPing").empty());
  EXPECT_TRUE(MoveButtonShown("RightButton"));
  EXPECT_FALSE(MoveButtonShown("LeftButton"));
  EXPECT_EQ(h->screenNo(), 211);
}

TEST_F(PanelWallTest, ContentFaultsAreLoggedAndPlayGoesOn) {
  Play();
  // A screen number without a template: the old screen goes, the numbers move on.
  Go(998);
  EXPECT_TRUE(h->LogContains("no screen template 'Screen/Screen998'"));
  EXPECT_EQ(h->screenNo(), 998);
  EXPECT_EQ(App::beforeScreenNo, 100);
  h->Frames(1);
  EXPECT_TRUE(screenObjects().empty());
  TapMove("LeftButton");  // still shown from screen 100, but its number is gone
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 998);
  Enter(101);
  EXPECT_EQ(screenObjects(), (std::vector<std::string>{"Screen101"}));

  // A back message to a tag that no object carries: logged, and the back move still happens.
  Enter(204);
  ASSERT_TRUE(TapMove("BackButton").fired);
  EXPECT_TRUE(h->LogContains("no object tagged 'NoSuchTag' for message 'BackPing'"));
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 200);
}

TEST_F(PanelWallTest, StartScreenFollowsTheSavedEvents) {
  const struct {
    std::initializer_list<int> events;
    int start;
  } cases[] = {
      {{}, 100},
      {{29}, 100},
      {{27}, 300},
      {{27, 29}, 300},  // saved between the take-off and the second thicket: still the forest
      {{27, 30}, 390},
      {{30}, 390},
      {{49}, 500},
      {{49, 27}, 500},
      {{49, 75}, 730},
      {{49, 75, 117}, 500},
      {{49, 117}, 500},
  };
  for (const auto& c : cases) {
    std::string label;
    for (int e : c.events) label += std::to_string(e) + " ";
    SCOPED_TRACE("events " + label);
    Boot();
    for (int e : c.events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
    EXPECT_EQ(h->screenNo(), c.start);
    EXPECT_EQ(App::beforeScreenNo, 0) << "play starts from the title";
    h->Frames(1);
    EXPECT_EQ(screenObjects(), (std::vector<std::string>{"Screen" + std::to_string(c.start)}));
  }
}

TEST_F(PanelWallTest, NarrowClassesBringTheSideButtonsIn) {
  const struct {
    int width, height;
    float leftX, rightX;
  } cases[] = {
      {1536, 2048, -310, 310},  // 3:4
      {1640, 2360, -310, 310},  // 41:59
      {1080, 1920, -330, 330},  // as the scene places them
      {1080, 2340, -330, 330},  // 9:19
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HarnessOptions o;
    o.device.screenWidth = c.width;
    o.device.screenHeight = c.height;
    Play(std::move(o));
    EXPECT_FLOAT_EQ(h->Find(std::string(test::kMoveButtons) + "LeftButton")->transform().localPosition().x, c.leftX);
    EXPECT_FLOAT_EQ(h->Find(std::string(test::kMoveButtons) + "RightButton")->transform().localPosition().x,
                    c.rightX);
  }
}

}  // namespace
}  // namespace game
