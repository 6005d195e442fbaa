// The entry sequence of a screen: the camera placed at once or moved after its delay, the move
// end and its "MoveEnd" to the screen's puzzle units, replacement by events, leaving during the
// move, delayed sends, the move lock, and content faults that play survives.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/navigation/set_camera_pos.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::HarnessOptions;
using test::PlayTest;

// Rows of the test camera table.
const glm::vec3 kPos100{0, 1, -5};
const glm::vec3 kRot100{10, 0, 0};

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << what << " [" << i << "]";
}

class ScreenControllerTest : public PlayTest {
 protected:
  void ExpectCameraAt(const glm::vec3& pos, const glm::vec3& euler, float fov) {
    ExpectNear(cameraObject()->transform().localPosition(), pos, "position");
    // Compared as orientations: Euler read-back may give 359.99 for 0.
    const glm::quat want = engine::QuatFromEuler(euler);
    EXPECT_NEAR(std::abs(glm::dot(cameraObject()->transform().localRotation(), want)), 1.0f, 1e-5f)
        << "rotation " << euler.x << " " << euler.y << " " << euler.z;
    EXPECT_FLOAT_EQ(camera()->fieldOfView(), fov);
  }
  bool AnyMoveButtonShown() const {
    for (const char* b : {"LeftButton", "RightButton", "UpButton", "BackButton"}) {
      if (MoveButtonShown(b)) return true;
    }
    return false;
  }
};

TEST_F(ScreenControllerTest, CameraMovesAfterItsDelayAndTheMoveEndFollowsItsArrival) {
  const struct {
    int screen;
    int startFrame;  // frames after the screen's start at which the camera tween is made
    int moveFrames;  // its length
    glm::vec3 pos, euler;
    float fov, nearClip;
    std::vector<std::string> moveEnd;  // the journal at arrival
  } cases[] = {
      // 0.25 s delay, 0.8 s move; the units are "Unit" (answers), "Deco" (does not), the
      // untagged "Other" and "Unit/Deep", which must get nothing.
      {120, 15, 48, {2, 2, -4}, {0, 90, 0}, 40, 0.1f, {"ProbeObj: Ping", "Unit: MoveEnd"}},
      // No delay still waits for the next frame; 0.5 s move.
      {122, 1, 30, {-2, 1, -4}, {0, 270, 0}, 35, 0.2f, {"ProbeObj: Ping"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Play();
    ExpectCameraAt(kPos100, kRot100, 60);
    Go(c.screen);
    h->Frames(1);  // the screen starts: the lock is set, its numbers are taken, the camera waits
    EXPECT_TRUE(App::onMoveLock);
    EXPECT_FALSE(AnyMoveButtonShown());
    EXPECT_EQ(panelWall()->m_LeftNo, 100);
    EXPECT_TRUE(journal.empty());

    h->Frames(c.startFrame - 1);
    ExpectCameraAt(kPos100, kRot100, 60);
    EXPECT_FLOAT_EQ(camera()->nearClipPlane(), 0.3f);
    h->Frames(1);  // the move starts: near clip at once, the rest over time
    EXPECT_FLOAT_EQ(camera()->nearClipPlane(), c.nearClip);
    ExpectNear(cameraObject()->transform().localPosition(), kPos100, "position at the move's start");

    h->Frames(c.moveFrames / 2);  // linear: half way
    ExpectNear(cameraObject()->transform().localPosition(), (kPos100 + c.pos) * 0.5f, "position half way");
    h->Frames(c.moveFrames / 2 - 1);
    EXPECT_TRUE(journal.empty()) << "no move end before the camera arrives";
    EXPECT_TRUE(App::onMoveLock);
    EXPECT_FALSE(AnyMoveButtonShown());

    h->Frames(1);
    ExpectCameraAt(c.pos, c.euler, c.fov);
    EXPECT_EQ(journal, c.moveEnd);
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_TRUE(MoveButtonShown("LeftButton"));
    h->Frames(60);
    EXPECT_EQ(journal, c.moveEnd) << "one move end per entry";
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(ScreenControllerTest, ArrivingFromAListedScreenPlacesTheCameraAtOnce) {
  Play();
  Enter(121);  // no camera move: placed in the frame it starts
  ExpectCameraAt({1.21f, 1, -5}, {0, 0, 0}, 60);
  Go(120);  // 121 is on 120's list
  h->Frames(1);
  ExpectCameraAt({2, 2, -4}, {0, 90, 0}, 40);
  EXPECT_FLOAT_EQ(camera()->nearClipPlane(), 0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"ProbeObj: Ping", "Unit: MoveEnd"}));
  EXPECT_TRUE(MoveButtonShown("LeftButton"));
}

TEST_F(ScreenControllerTest, FieldOfViewFollowsTheAspectClass) {
  const struct {
    int width, height;
    float placed;  // screen 100, placed at once
    float moved;   // screen 120, at the end of its move
  } cases[] = {
      {1080, 1920, 60, 40},
      {1080, 2340, 66, 44},  // 9:19
      {1080, 2160, 64, 42},  // 1:2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HarnessOptions o;
    o.device.screenWidth = c.width;
    o.device.screenHeight = c.height;
    Play(std::move(o));
    EXPECT_FLOAT_EQ(camera()->fieldOfView(), c.placed);
    Enter(120);
    h->Frames(15 + 48);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_FLOAT_EQ(camera()->fieldOfView(), c.moved);
  }
}

TEST_F(ScreenControllerTest, LeavingBeforeArrivalStopsTheMoveWithoutAMoveEnd) {
  const struct {
    int leaveAt;  // frames after the start of screen 120
    bool toTitle;
    glm::vec3 pos, euler;
    float fov;
  } cases[] = {
      {5, false, kPos100, kRot100, 60},   // during the delay, to screen 100
      {40, false, kPos100, kRot100, 60},  // during the move
      {40, true, {0, 3, -12}, {8, 0, 0}, 50},  // during the move, to the title (camera row 1)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.leaveAt) + (c.toTitle ? " to the title" : ""));
    Play();
    Enter(120);
    h->Frames(c.leaveAt - 1);
    if (c.toTitle) {
      ASSERT_TRUE(h->Send("UIController", "DispTitle"));
    } else {
      Go(100);
    }
    h->Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"ProbeObj: DestroyPing"}));
    ExpectCameraAt(c.pos, c.euler, c.fov);
    EXPECT_FLOAT_EQ(camera()->nearClipPlane(), 0.3f);
    h->Frames(90);
    EXPECT_EQ(journal, (std::vector<std::string>{"ProbeObj: DestroyPing"}));
    ExpectCameraAt(c.pos, c.euler, c.fov);
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(ScreenControllerTest, EventsReplaceTheScreenAtItsMoveEnd) {
  const struct {
    const char* name;
    int screen;
    std::initializer_list<int> events;
    bool replaced;
  } cases[] = {
      {"not all listed events set", 130, {5}, false},
      {"all listed events set", 130, {5, 6}, true},
      {"default list, not cleared", 133, {}, false},
      {"default list, cleared", 133, {0}, true},
      {"before-event rule, default list, not cleared", 132, {}, true},
      {"before-event rule, default list, cleared", 132, {0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    engine::Object* gimmick = h->world().CreateObject("Gimmick", h->Find("RoomController/ShikakeObj"));
    gimmick->AddComponent<test::Probe>();
    for (int e : c.events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    Go(c.screen);
    h->Frames(1);
    EXPECT_EQ(h->screenNo(), c.replaced ? 131 : c.screen);
    if (c.screen == 130) {
      EXPECT_TRUE(h->event(7)) << "entry events are saved either way";
      EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
    }
    if (c.replaced) {
      EXPECT_TRUE(journal.empty()) << "no configured message and no MoveEnd";
      EXPECT_FALSE(AnyMoveButtonShown());
      h->Frames(1);
      EXPECT_EQ(screenObjects(), (std::vector<std::string>{"Screen131"}));
      EXPECT_TRUE(MoveButtonShown("LeftButton"));
      EXPECT_TRUE(Got("GimmickPing").empty());
    } else if (c.screen == 130) {
      EXPECT_EQ(journal, (std::vector<std::string>{"ProbeObj: Ping", "ProbeObj: Ping2", "ProbeObj: Ping3",
                                                   "Unit: MoveEnd"}));
      h->Frames(1);
      EXPECT_EQ(Got("GimmickPing"), (std::vector<std::string>{"Gimmick: GimmickPing"}));
    } else {
      EXPECT_TRUE(MoveButtonShown("LeftButton"));
    }
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(ScreenControllerTest, DelayedSendsRunOnTimeAndEndWithTheScreen) {
  Play();
  h->world().CreateObject("Gimmick", h->Find("RoomController/ShikakeObj"))->AddComponent<test::Probe>();
  Enter(160);  // "Ping" after 0.5 s, the gimmick's message on the next frame, on to 161 after 1 s
  EXPECT_TRUE(journal.empty());
  h->Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Gimmick: GimmickPing"}));
  h->Frames(28);
  EXPECT_TRUE(Got("Ping").empty());
  h->Frames(1);
  EXPECT_EQ(Got("Ping"), (std::vector<std::string>{"ProbeObj: Ping"}));
  h->Frames(29);
  EXPECT_EQ(h->screenNo(), 160);
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 161);

  // Leaving before they are due drops them.
  journal.clear();
  Enter(160);
  Go(100);
  h->Frames(90);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(h->screenNo(), 100);
}

TEST_F(ScreenControllerTest, ScreenWithoutNeighboursKeepsTheMoveLockUnlessItSaysOtherwise) {
  const struct {
    int screen;
    bool locked;
    bool hintShown;
  } cases[] = {{170, true, false}, {171, false, true}, {172, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Play();
    Enter(c.screen);
    EXPECT_EQ(App::onMoveLock, c.locked);
    EXPECT_FALSE(AnyMoveButtonShown());
    EXPECT_EQ(h->IsShown("CanvasUI/GameUIObj/GameUICanvas/MenuObj/HintButton"), c.hintShown);
  }
}

TEST_F(ScreenControllerTest, ContentFaultsAreLoggedAndTheEntryGoesOn) {
  Play();
  // Screen 140: no camera row, entry and move-end receivers that no object carries, a gimmick
  // that is not there; its second move-end message and its unit are fine.
  Enter(140);
  EXPECT_TRUE(h->LogContains("camera table: no row for screen 140"));
  EXPECT_TRUE(h->LogContains("no object tagged 'NoSuchTag' for message 'StartPing'"));
  EXPECT_TRUE(h->LogContains("no object tagged 'NoSuchTag' for message 'Ping'"));
  ExpectCameraAt({0, 0, 0}, {0, 0, 0}, 0);
  EXPECT_FLOAT_EQ(camera()->nearClipPlane(), 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"ProbeObj: Ping2", "Unit: MoveEnd"}));
  EXPECT_TRUE(MoveButtonShown("LeftButton"));
  h->Frames(1);
  EXPECT_TRUE(h->LogContains("no gimmick 'ShikakeObj/Missing'; 'GimmickPing' dropped"));
  EXPECT_TRUE(TapMove("LeftButton").fired);
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 100);
}

TEST(CameraTableTest, FirstMatchingRowOrZeros) {
  engine::Log log;
  engine::Content content(test::GameHarness::TestContentRoot() / "game", log);
  const SetCameraPos table(content);
  const ScreenCameraInfo first = table.ScreenPos(100);  // the table holds a second row for 100
  EXPECT_EQ(first.cameraPos, glm::vec3(0, 1, -5));
  EXPECT_EQ(first.cameraRotate, glm::vec3(10, 0, 0));
  EXPECT_FLOAT_EQ(first.cameraFOV, 60);
  EXPECT_FLOAT_EQ(first.camera919FOV, 66);
  EXPECT_FLOAT_EQ(first.camera12FOV, 64);
  EXPECT_FLOAT_EQ(first.nearClipPlane, 0.3f);
  const ScreenCameraInfo none = table.ScreenPos(140);
  EXPECT_EQ(none.cameraPos, glm::vec3(0));
  EXPECT_FLOAT_EQ(none.cameraFOV, 0);
  EXPECT_FLOAT_EQ(none.nearClipPlane, 0);
  EXPECT_TRUE(log.Contains("no row for screen 140"));
}

// A wrong value in one row costs that row only: the title's and the other screens' rows still
// place the camera, and the fault is logged once however often the table is looked up.
TEST(CameraTableTest, ABadRowIsSkippedOnceAndTheOthersServe) {
  engine::Log log;
  engine::Content content(test::GameHarness::TestContentRoot() / "badcamera", log);
  const SetCameraPos table(content);
  for (int lookup = 0; lookup < 3; ++lookup) {
    EXPECT_FLOAT_EQ(table.ScreenPos(1).cameraFOV, 50);
    const ScreenCameraInfo west = table.ScreenPos(101);
    EXPECT_EQ(west.cameraPos, glm::vec3(-4, 1.6f, -2));
    EXPECT_FLOAT_EQ(west.camera919FOV, 66);
    EXPECT_EQ(table.ScreenPos(100).cameraPos, glm::vec3(0)) << "the bad row is not used";
  }
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(log.Count("badcamera/Data/RoomCameraPos.json: /sheets/0/list/1/fov: "), 1u) << log.Text();
}

}  // namespace
}  // namespace game
