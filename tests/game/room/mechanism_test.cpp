// The room's moving parts: drawers, hinged doors and lids, sliding panels, the turning object,
// the clock, the key and the final door. Each through its messages: set-up by event, open and
// close with their sounds, repeats, the State and Restore poses, and a new move while another
// runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/services/device.hpp"
#include "game/room/kaiten_controller.hpp"
#include "tests/game/room/room_fixture.hpp"

namespace game {
namespace {

using test::NearVec;
using test::RoomTest;
using Json = engine::Json;

// Distance allowed between a settled position and the expected one. Checks that need a tighter
// match pass their own smaller value.
constexpr float kEps = 0.01f;

class MechanismTest : public RoomTest {
 protected:
  // Wraps one component's settings into an object description and hands it to RoomPart, returning
  // the object built from it. The part is later found by path, so a part "Panels" in group
  // "ShikakeObj" is "RoomController/ShikakeObj/Panels". The position is local to the group.
  engine::Object* Part(const char* group, const char* name, const Json& settings, const Json& children = Json::array(),
                       const glm::vec3& position = {0, 0, 0}) {
    Json doc = {{"name", name},
                {"transform", {{"position", {position.x, position.y, position.z}}}},
                {"components", Json::array({settings})}};
    // A part without children gets no "children" key at all, rather than an empty list.
    if (!children.empty()) doc["children"] = children;
    return RoomPart(group, doc);
  }
  // Makes a child with a name and a local rotation in degrees, and no components. Parts point
  // their references at such children with Ref.
  static Json Leaf(const char* name, const glm::vec3& euler = {0, 0, 0}) {
    return {{"name", name}, {"transform", {{"rotation", {euler.x, euler.y, euler.z}}}}};
  }
  // A reference below the room part's own root.
  static Json Ref(const std::string& path) { return {{"ref", path}}; }
};

// ---- drawers ---------------------------------------------------------------------------------

TEST_F(MechanismTest, DrawerFollowsItsStateThroughEveryMessage) {
  // m_MovePos is the coordinate to arrive at, not a distance: with Type 1 the drawer goes from y =
  // 2 to y = 5, not to 7.
  engine::Object* d = Part("ShikakeHikidashi", "Drawer",
                           {{"type", "HikidashiController"}, {"Type", 1}, {"m_MovePos", 5}, {"m_OnOpenEvent", true},
                            {"m_EventNo", 90}},
                           Json::array(), {1, 2, 3});
  const glm::vec3 shut{1, 2, 3}, open{1, 5, 3};
  // The rows run in order on one drawer, so each depends on the state the rows before it left. A
  // State message changes the pose but not the remembered state, which is why the Restore after it
  // goes back to the pose of the last real open, close or set-up.
  const struct {
    const char* message;
    bool eventSet;
    glm::vec3 at;
    // A running total over the whole table: a row that repeats the number above it expects no new
    // sound.
    int sounds;  // "PlayOpenHikidashiSound" so far
  } steps[] = {
      {"InitHikidashi", false, shut, 0},
      {"OpenHikidashi", false, open, 1},
      {"OpenHikidashi", false, open, 1},          // already open
      {"CloseStateHikidashi", false, shut, 1},    // posed for a hint, still open
      {"RestoreStateHikidashi", false, open, 1},
      {"CloseHikidashi", false, shut, 2},
      {"CloseHikidashi", false, shut, 2},         // already shut
      {"OpenStateHikidashi", false, open, 2},
      {"RestoreStateHikidashi", false, shut, 2},
      {"InitHikidashi", true, open, 2},           // open at set-up, without a sound
      {"OpenHikidashi", true, open, 2},
      {"CloseHikidashi", true, shut, 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.message);
    // Set before the message because set-up reads the event. Opening with the event unset still
    // works, so after set-up the drawer's own state counts.
    SetEvents({90}, s.eventSet);
    Fire(d, s.message);
    // Longer than the default move takes, so each row checks the settled pose and no tween runs on
    // into the next row.
    h->Advance(0.9);
    EXPECT_THAT(Position(d), NearVec(s.at, kEps));
    EXPECT_EQ(Count("PlayOpenHikidashiSound"), s.sounds);
  }
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Types 0, 1 and 2 replace x, y or z with m_MovePos and keep the other two: from (1, 2, 3) with 7,
// Type 1 ends at (1, 7, 3). Type 3 ignores m_MovePos and goes to m_MoveXYZPos.
TEST_F(MechanismTest, DrawerOpensAlongItsAxisWithItsOwnSound) {
  const struct {
    int type;
    glm::vec3 open;
  } cases[] = {{0, {7, 2, 3}}, {1, {1, 7, 3}}, {2, {1, 2, 7}}, {3, {4, 5, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The exact list compared at the end of the case must hold this case's messages alone.
    journal.clear();
    engine::Object* d = Part("ShikakeHikidashi", "Drawer",
                             {{"type", "HikidashiController"}, {"Type", c.type}, {"m_MovePos", 7},
                              {"m_MoveXYZPos", {4, 5, 6}}, {"m_OpenTime", 0.5}, {"m_CloseTime", 0.3},
                              {"m_OnSound", true}, {"m_SoundName", "PlayOpenBoxSound"}, {"m_OnNoSoundClose", true}},
                             Json::array(), {1, 2, 3});
    Fire(d, "OpenHikidashi");
    // Together with the next step this brackets the set 0.5 s: not there at 0.45 s, there at 0.55
    // s.
    h->Advance(0.45);
    EXPECT_THAT(Position(d), testing::Not(NearVec(c.open, kEps))) << "0.5 s to open";
    h->Advance(0.1);
    EXPECT_THAT(Position(d), NearVec(c.open, kEps));
    Fire(d, "CloseHikidashi");
    // Just past the 0.3 s set for closing, which shows that closing has its own duration.
    h->Advance(0.35);
    EXPECT_THAT(Position(d), NearVec(glm::vec3(1, 2, 3), kEps));
    // Comparing the whole list also shows that the named sound takes the place of the default one
    // instead of being added to it.
    EXPECT_EQ(Got(), std::vector<std::string>{"AudioMixerController: PlayOpenBoxSound"}) << "closing is silent";
    // The next case builds a part of the same name in the same group.
    h->world().Destroy(d);
  }
}

// An open or close while the other way's tween runs ends at the new pose, and a State pose
// stops a running tween.
TEST_F(MechanismTest, ANewMoveOrPoseStopsTheRunningTween) {
  engine::Object* d =
      Part("ShikakeHikidashi", "Drawer", {{"type", "HikidashiController"}, {"m_MovePos", 10}}, Json::array());
  Fire(d, "OpenHikidashi");
  // Part of the way through the open. Were its tween left running beside the close, it could still
  // pull the drawer to 10.
  h->Advance(0.3);
  Fire(d, "CloseHikidashi");
  h->Advance(1.0);
  EXPECT_THAT(Position(d), NearVec(glm::vec3(0, 0, 0), kEps));
  Fire(d, "OpenHikidashi");
  h->Advance(0.2);
  // The drawer is in mid-move here, so the pose must both put it back and end the tween. The
  // second that follows would let a surviving tween carry it out again.
  Fire(d, "CloseStateHikidashi");
  h->Advance(1.0);
  EXPECT_THAT(Position(d), NearVec(glm::vec3(0, 0, 0), kEps)) << "the open tween was stopped";

  // The panels' open message comes only from an open that was not cut short.
  engine::Object* p = Part("ShikakeObj", "Panels",
                           {{"type", "ShojiController"}, {"m_Shoji1Obj", Ref("P1")},
                            {"m_OpenPos1", {-4, 0, 0}}, {"m_OnOpenSendMessage", true},
                            {"m_OpenSendMessageTag", "Probe"}, {"m_OpenSendMessage", "Ping"}},
                           Json::array({Leaf("P1")}));
  engine::Object* panel = h->Find("RoomController/ShikakeObj/Panels/P1");
  Fire(p, "OpenShoji");
  h->Advance(0.3);
  // The panels close on the same message as the drawers; there is no separate close message for
  // them in these tests.
  Fire(p, "CloseHikidashi");
  // Well past the moment the open would have ended, so a completion left over from it would have
  // sent its "Ping" by now.
  h->Advance(1.5);
  EXPECT_EQ(Count("Ping"), 0);
  EXPECT_THAT(Position(panel), NearVec(glm::vec3(0, 0, 0), kEps));
}

// ---- hinged doors ----------------------------------------------------------------------------

TEST_F(MechanismTest, DoubleDoorFollowsItsStateWithSounds) {
  engine::Object* d = Part("ShikakeHiraki", "Door",
                           {{"type", "HirakiController"}, {"m_Hiraki1Obj", Ref("L")},
                            {"m_Hiraki2Obj", Ref("R")}, {"m_OnDoubleHiraki", true},
                            {"m_OpenAngle1", {0, -90, 0}}, {"m_OpenAngle2", {0, 90, 0}}, {"m_OnOpenEvent", true},
                            {"m_EventNo", 91}, {"m_OnNoSoundClose", true}},
                           Json::array({Leaf("L", {0, 10, 0}), Leaf("R", {0, -10, 0})}));
  engine::Object* l = h->Find("RoomController/ShikakeHiraki/Door/L");
  engine::Object* r = h->Find("RoomController/ShikakeHiraki/Door/R");
  // 350 degrees is the same turn as the -10 the right leaf is built with. The open angles replace
  // the closed ones here: the left leaf goes from 10 to -90, not by -90 to -80.
  const glm::vec3 shutL{0, 10, 0}, shutR{0, 350, 0}, openL{0, -90, 0}, openR{0, 90, 0};
  // One door goes through all the rows, as with the drawer. Closing is set silent, so the total
  // rises just at the two opens that start from shut; set-up, poses and repeats leave it alone.
  const struct {
    const char* message;
    bool eventSet;
    bool open;
    int sounds;  // "PlayOpenHirakidoSound" so far
  } steps[] = {
      {"InitHiraki", false, false, 0},  {"OpenHiraki", false, true, 1},        {"OpenHiraki", false, true, 1},
      {"CloseStateHiraki", false, false, 1}, {"RestoreStateHiraki", false, true, 1},
      {"CloseHiraki", false, false, 1},  // silent
      {"CloseHiraki", false, false, 1},  {"OpenStateHiraki", false, true, 1},  {"RestoreStateHiraki", false, false, 1},
      {"InitHiraki", true, true, 1},     {"CloseHiraki", true, false, 1},      {"OpenHiraki", true, true, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.message);
    SetEvents({91}, s.eventSet);
    Fire(d, s.message);
    h->Advance(0.9);
    EXPECT_LT(TurnGap(l, s.open ? openL : shutL), 0.05f);
    EXPECT_LT(TurnGap(r, s.open ? openR : shutR), 0.05f);
    EXPECT_EQ(Count("PlayOpenHirakidoSound"), s.sounds);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// A local door opens by its open angles about its own axes from its closed angles, the whole
// way round; its open pose at set-up, posed and restored is where that turn ends.
TEST_F(MechanismTest, LocalDoorOpensAboutItsOwnAxes) {
  // With m_OnLocal the angle is a turn added to the closed pose, not a pose to arrive at. The 200
  // degrees are chosen because the shortest way to the same end would be -160, and the closed tilt
  // of 30 makes the leaf's axes differ from its parent's.
  engine::Object* d = Part("ShikakeHiraki", "Lid",
                           {{"type", "HirakiController"}, {"m_Hiraki1Obj", Ref("Leaf")},
                            {"m_OpenAngle1", {0, 200, 0}}, {"m_OnLocal", true}, {"m_OnOpenEvent", true},
                            {"m_EventNo", 92}, {"m_OnSound", true}, {"m_SoundName", "PlayOpenBoxSound"}},
                           Json::array({Leaf("Leaf", {0, 0, 30})}));
  engine::Object* leaf = h->Find("RoomController/ShikakeHiraki/Lid/Leaf");
  const glm::quat shut = engine::QuatFromEuler({0, 0, 30});
  // Multiplying on the right turns about the leaf's own, already tilted axes. On the left it would
  // turn about the parent's axes and end in another pose.
  const glm::quat open = shut * engine::QuatFromEuler({0, 200, 0});
  // Angle in degrees between the leaf's rotation and q. The absolute value is needed because a
  // quaternion and its negative are the same rotation, and the min keeps a rounding result just
  // above 1 from making acos return NaN.
  const auto at = [&](const glm::quat& q) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(leaf->transform().localRotation(), q)))));
  };
  // The turn so far about the leaf's own y axis, from the closed pose.
  const auto turned = [&] { return engine::EulerFromQuat(glm::inverse(shut) * leaf->transform().localRotation()).y; };

  Fire(d, "OpenHiraki");
  // Early enough that the turn is still below 180, where the angle read back is unambiguous. A
  // turn the short way would read as negative, or as more than 180 if angles run from 0 to 360,
  // and one of the two bounds would catch it.
  h->Advance(0.2);
  EXPECT_GT(turned(), 60.0f) << "the long way, not -160";
  EXPECT_LT(turned(), 180.0f);
  h->Advance(0.7);
  EXPECT_LT(at(open), 0.05f);
  Fire(d, "CloseHiraki");
  h->Advance(0.9);
  EXPECT_LT(at(shut), 0.05f);

  // Cut short, the open heads for the open pose itself.
  Fire(d, "OpenHiraki");
  // The close starts from a half-open leaf and the second open from a half-closed one. Adding 200
  // degrees to wherever the leaf stands would overshoot, so the target has to come from the closed
  // pose.
  h->Advance(0.3);
  Fire(d, "CloseHiraki");
  h->Advance(0.3);
  Fire(d, "OpenHiraki");
  h->Advance(0.9);
  EXPECT_LT(at(open), 0.05f);
  Fire(d, "CloseHiraki");
  h->Advance(0.9);

  // No time passes between these messages and their checks, so poses, restores and set-up have to
  // take effect at once, without a tween.
  Fire(d, "OpenStateHiraki");
  EXPECT_LT(at(open), 0.05f);
  Fire(d, "RestoreStateHiraki");
  EXPECT_LT(at(shut), 0.05f);
  SetEvents({92});
  Fire(d, "InitHiraki");
  EXPECT_LT(at(open), 0.05f);
  // The door was opened by set-up and not by an open message, so Restore has to go by the state
  // that set-up recorded.
  Fire(d, "CloseStateHiraki");
  Fire(d, "RestoreStateHiraki");
  EXPECT_LT(at(open), 0.05f);
  EXPECT_EQ(Count("PlayOpenBoxSound"), 6);  // three opens and three closes
}

// The lines are counted before any message is sent, so they come from creation. The second leaf is
// reported because m_OnDoubleHiraki asks for it.
TEST_F(MechanismTest, MissingLeavesAndPanelsAreLoggedOnCreation) {
  Part("ShikakeHiraki", "Door", {{"type", "HirakiController"}, {"m_OnDoubleHiraki", true}});
  Part("ShikakeObj", "Panels", {{"type", "ShojiController"}});
  Part("ShikakeObj", "Turner", {{"type", "KaitenController"}});
  EXPECT_EQ(h->LogLines("has no leaf m_Hiraki1Obj").size(), 1u);
  EXPECT_EQ(h->LogLines("has no leaf m_Hiraki2Obj").size(), 1u);
  EXPECT_EQ(h->LogLines("has no panel m_Shoji1Obj").size(), 1u);
  EXPECT_EQ(h->LogLines("has no pivot m_KaitenGridObj").size(), 1u);
  // The operations go on with what is there.
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  // Nothing is checked after this: the test passes if opening a door without leaves and running it
  // for a second does not crash.
  Fire(h->Find("RoomController/ShikakeHiraki/Door"), "OpenHiraki");
  h->Advance(1);
}

// ---- sliding panels --------------------------------------------------------------------------

TEST_F(MechanismTest, PanelsSetUpOnEntryAndSendTheirMessageWhenOpen) {
  // The open positions are places to arrive at: the panels go from x = -1 and 1 to -4 and 4, three
  // units each.
  engine::Object* p = Part("ShikakeObj", "Panels",
                           {{"type", "ShojiController"}, {"m_Shoji1Obj", Ref("P1")},
                            {"m_Shoji2Obj", Ref("P2")}, {"m_OnDoubleShoji", true},
                            {"m_OpenPos1", {-4, 0, 0}}, {"m_OpenPos2", {4, 0, 0}}, {"m_OnOpenSendMessage", true},
                            {"m_OpenSendMessageTag", "Probe"}, {"m_OpenSendMessage", "Ping"},
                            {"m_OnOpenEvent", true}, {"m_EventNo", 93}},
                           Json::array({Json{{"name", "P1"}, {"transform", {{"position", {-1, 0, 0}}}}},
                                        Json{{"name", "P2"}, {"transform", {{"position", {1, 0, 0}}}}}}));
  engine::Object* p1 = h->Find("RoomController/ShikakeObj/Panels/P1");
  engine::Object* p2 = h->Find("RoomController/ShikakeObj/Panels/P2");
  const auto expectAt = [&](float x1, float x2) {
    EXPECT_THAT(Position(p1), NearVec(glm::vec3(x1, 0, 0), kEps));
    EXPECT_THAT(Position(p2), NearVec(glm::vec3(x2, 0, 0), kEps));
  };
  // The room set-up passes them by; the screen's "SetInitProc" sets them up.
  SetEvents({93});
  // The event is already set, yet the panels stay shut, which shows that this message does not set
  // them up.
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  expectAt(-1, 1);
  Fire(p, "SetInitProc");
  expectAt(-4, 4);
  // An open on panels that set-up has already opened does nothing: no sound here, and no "Ping"
  // either, as the count further down is still 0.
  Fire(p, "OpenShoji");
  EXPECT_EQ(Count("PlayOpenShojiSound"), 0) << "already open";
  // Set-up works in both directions: with the event unset it shuts panels that were open.
  SetEvents({93}, false);
  Fire(p, "SetInitProc");
  expectAt(-1, 1);

  Fire(p, "OpenShoji");
  // The message belongs to the end of the move, not its start. It comes between 0.75 s and 0.85 s,
  // by which time the panels are in place.
  h->Advance(0.75);
  EXPECT_EQ(Count("Ping"), 0);
  h->Advance(0.1);
  expectAt(-4, 4);
  EXPECT_EQ(Count("Ping"), 1);
  Fire(p, "CloseStateShoji");
  expectAt(-1, 1);
  Fire(p, "RestoreStateShoji");
  expectAt(-4, 4);
  Fire(p, "CloseHikidashi");
  // The repeat must not sound again: the total of 2 at the end is one for the open and one for the
  // first close.
  Fire(p, "CloseHikidashi");
  h->Advance(0.9);
  expectAt(-1, 1);
  Fire(p, "OpenStateShoji");
  expectAt(-4, 4);
  Fire(p, "RestoreStateShoji");
  expectAt(-1, 1);
  EXPECT_EQ(Count("PlayOpenShojiSound"), 2);
  // Still the one from the real open: neither the close, the poses nor the restores send it.
  EXPECT_EQ(Count("Ping"), 1);
}

// ---- the turning object ----------------------------------------------------------------------

class KaitenTest : public MechanismTest {
 protected:
  // A turner at local (2, 0, 0) under a group moved to (10, 0, 0), its pivot at local (1, 0, 0).
  KaitenController* Turner(const Json& settings) {
    // Tests pass only the settings they vary; the type and the pivot reference are filled in on a
    // copy.
    Json s = settings;
    s["type"] = "KaitenController";
    s["m_KaitenGridObj"] = Ref("Pivot");
    // The moved group makes local and world positions differ: the pivot is at world x = 11 and the
    // turner at 12. A turn that mixed up the two spaces would end in the wrong place.
    RoomPart("ShikakeObj", {{"name", "Moved"},
                            {"transform", {{"position", {10, 0, 0}}}},
                            {"children",
                             {{{"name", "Pivot"}, {"transform", {{"position", {1, 0, 0}}}}},
                              {{"name", "Turner"}, {"transform", {{"position", {2, 0, 0}}}}, {"components", Json::array({s})}}}}});
    // The turner sits a level deeper than the part RoomPart is given, so it is looked up by its
    // path.
    turner = h->Find("RoomController/ShikakeObj/Moved/Turner");
    return turner->GetComponent<KaitenController>();
  }
  // Set by Turner, and replaced each time Turner is called again.
  engine::Object* turner = nullptr;
  // Raised by the callback the tests hand to Kaiten, to count how often a finished turn reports
  // back.
  int calls = 0;
};

TEST_F(KaitenTest, TurnsTheExactAngleOverUnevenFramesAndCallsBackOnce) {
  KaitenController* k = Turner({{"Type", 0}, {"m_KaitenKakudo", 180}, {"m_Sokudo", 2}});
  k->Kaiten([this] { ++calls; });
  EXPECT_EQ(Count("PlayButtonTapSound"), 1);
  // The frames add up to 0.383 s, less than the turn needs. One has zero length, which must
  // neither end the turn nor upset it.
  for (double dt : {0.013, 0.1, 0.0, 0.07, 0.2}) h->engine().Step(dt);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(k->m_Angle, 0.0f);
  h->engine().Step(0.3);  // past the whole angle: only the rest is turned
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(k->m_OnTurn);
  // Half a turn about up through the pivot's world position (11, 0, 0): from 12 to 10.
  EXPECT_THAT(turner->transform().position(), NearVec(glm::vec3(10, 0, 0), 1e-3f));
  EXPECT_LT(TurnGap(turner, {0, 180, 0}), 0.01f);
  // Goes on after the end to show that the turn does not creep further or call back again.
  h->Advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(TurnGap(turner, {0, 180, 0}), 0.01f);
}

TEST_F(KaitenTest, ANegativeAngleOrNoSpeedTurnsWholeInTheFirstFrame) {
  // Type 2 turns about the reversed x axis, so -90 ends at 90 and 90 ends at 270. A negative angle
  // is finished at once without a word; a speed of 0 or below is also finished at once, but
  // logged.
  const struct {
    float angle;
    float speed;
    glm::vec3 euler;
    bool warned;
  } cases[] = {{-90, 1, {90, 0, 0}, false}, {90, 0, {270, 0, 0}, true}, {90, -1, {270, 0, 0}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    KaitenController* k = Turner({{"Type", 2}, {"m_KaitenKakudo", c.angle}, {"m_Sokudo", c.speed}});
    calls = 0;
    k->Kaiten([this] { ++calls; });
    h->Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(TurnGap(turner, c.euler), 0.01f);  // about (-1, 0, 0)
    // Nothing in this loop clears the log, so the case that must not warn stands first.
    EXPECT_EQ(!h->LogLines("the whole turn happens in one frame").empty(), c.warned);
    // Takes pivot and turner away with their group, because the next Turner call looks its object
    // up by the same path.
    h->world().Destroy(h->Find("RoomController/ShikakeObj/Moved"));
    h->Frames(1);
  }
}

TEST_F(KaitenTest, InitStopsATurnAndSetInitPutsBackThePose) {
  KaitenController* k = Turner({{"Type", 4}, {"m_KaitenKakudo", 90}});
  k->Kaiten([this] { ++calls; });
  h->Advance(0.5);
  // Stops the turn where it stands: the pose is not put back and the callback is dropped.
  Fire(turner, "InitProc");  // the room set-up's message to each gimmick
  const glm::quat stopped = turner->transform().localRotation();
  h->Advance(1);
  EXPECT_EQ(calls, 0);
  // Compared exactly, since nothing should write the rotation any more. The check after it makes
  // sure the turn had really begun.
  EXPECT_EQ(turner->transform().localRotation(), stopped);
  EXPECT_GT(TurnGap(turner, {0, 0, 0}), 10.0f);
  // The message without a callback, from content.
  Fire(turner, "Kaiten");
  h->Advance(0.5);
  // This turn began from the half-turned pose, yet the object returns to the pose it was built
  // with, so the saved pose is not taken anew when a turn starts.
  Fire(turner, "SetInitProc");
  h->Advance(1);
  EXPECT_LT(TurnGap(turner, {0, 0, 0}), 0.01f);
  EXPECT_THAT(Position(turner), NearVec(glm::vec3(2, 0, 0), 1e-4f));
  EXPECT_EQ(Count("PlayButtonTapSound"), 2);
}

// ---- the clock -------------------------------------------------------------------------------

TEST_F(MechanismTest, ClockHandsShowTheDeviceTime) {
  // The hour hand moves half a degree a minute counted from midnight, and the minute hand six:
  // 15:30 is 930 minutes, so 465 and 180. The hour is not cut to twelve, and reversing negates
  // both angles.
  const struct {
    int hour, minute, axis;
    bool reversed;
    float hourAngle, minuteAngle;
  } cases[] = {
      {15, 30, 2, false, 465, 180}, {15, 30, 2, true, -465, -180}, {0, 0, 2, false, 0, 0},
      {23, 59, 2, false, 719.5f, 354}, {15, 30, 0, false, 465, 180}, {6, 15, 1, true, -187.5f, -90},
  };
  engine::LocalTime now;
  // The clock reads now by reference, so assigning to it in the loop changes the device time.
  h->engine().device().clock = [&now] { return now; };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " axis " + std::to_string(c.axis));
    now = {c.hour, c.minute, 0};
    // The hands start tilted by 5 degrees on each axis, while the check expects 0 on the two axes
    // not in use. The clock must therefore set the whole rotation and not one angle of it.
    Part("ShikakeObj", "Clock",
         {{"type", "TokeiController"}, {"Type", c.axis}, {"onGyakuKaiten", c.reversed},
          {"hourObj", Ref("Hour")}, {"minuteObj", Ref("Minute")}},
         Json::array({Leaf("Hour", {5, 5, 5}), Leaf("Minute", {5, 5, 5})}));
    h->Frames(1);
    glm::vec3 hour{0.0f}, minute{0.0f};
    hour[c.axis] = c.hourAngle;
    minute[c.axis] = c.minuteAngle;
    EXPECT_LT(TurnGap(h->Find("RoomController/ShikakeObj/Clock/Hour"), hour), 0.01f);
    EXPECT_LT(TurnGap(h->Find("RoomController/ShikakeObj/Clock/Minute"), minute), 0.01f);
    h->world().Destroy(h->Find("RoomController/ShikakeObj/Clock"));
    h->Frames(1);
  }
}

// ---- the key ---------------------------------------------------------------------------------

TEST_F(MechanismTest, KeySlidesTurnsSoundsThenMovesOnAndGoes) {
  // KeyHoko 1 slides the key along y to m_MovePos, from 0 to 0.2, and m_KeyAngle 2 turns it to -90
  // about z.
  engine::Object* key = Part("ShikakeObj", "Key",
                             {{"type", "AnimeItemKey"}, {"KeyHoko", 1}, {"m_MovePos", 0.2}, {"m_KeyAngle", 2},
                              {"m_ScreenNo", 250}, {"m_PlayOnAwake", true}, {"m_OnDestroy", true}},
                             Json::array(), {1, 0, 3});
  // Tells whether the key still exists. The plain pointer must not be used once the key has been
  // destroyed.
  engine::Ref kept = key;
  const glm::vec3 start{1, 0, 3}, target{1, 0.2f, 3};
  const auto unturned = [&] { return TurnGap(key, {0, 0, 0}) < 0.01f; };
  // Frames are a sixtieth of a second and the times noted here add up: 27 + 61 = 88 frames are
  // 1.47 s.
  h->Frames(27);  // 0.45 s: waiting
  EXPECT_THAT(Position(key), NearVec(start, 1e-4f));
  h->Frames(61);  // 1.47 s: sliding, not turned
  EXPECT_THAT(Position(key), testing::Not(NearVec(target, 1e-4f)));
  EXPECT_TRUE(unturned());
  h->Frames(4);  // 1.53 s: in, turning
  EXPECT_THAT(Position(key), NearVec(target, 1e-4f));
  EXPECT_FALSE(unturned());
  EXPECT_EQ(Count("PlayUnlockKeySound"), 0);
  h->Frames(12);  // 1.73 s: turned, unlocked
  EXPECT_LT(TurnGap(key, {0, 0, -90}), 0.01f);
  EXPECT_EQ(Count("PlayUnlockKeySound"), 1);
  // The unlocking does not change the screen by itself: at 2.15 s the room is still on the screen
  // it started on, and the key is still there.
  h->Frames(25);  // 2.15 s
  EXPECT_EQ(h->screenNo(), 100);
  EXPECT_TRUE(kept);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 250);
  EXPECT_FALSE(kept) << "destroyed once its move has gone out";
}

TEST_F(MechanismTest, KeyPlayedOnEnableHidesUntilTheMessageAndAfterwards) {
  // KeyHoko and m_KeyAngle are left out, so this also covers their defaults: a slide along x from
  // 1 to 3 and a turn to -90 about x.
  engine::Object* key = Part("ShikakeObj", "Key",
                             {{"type", "AnimeItemKey"}, {"m_MovePos", 3}, {"m_ScreenNo", 251}, {"m_PlayOnEnable", true}},
                             Json::array(), {1, 2, 0});
  EXPECT_FALSE(key->activeSelf());
  // Longer than the whole run of about 2.3 s, so a key that had started by itself would have moved
  // by now.
  h->Advance(3);
  EXPECT_THAT(Position(key), NearVec(glm::vec3(1, 2, 0), kEps));
  key->transform().SetLocalPosition({9, 9, 9});  // shown and moved by content meanwhile
  Fire(key, "AnimeKey");
  EXPECT_TRUE(key->activeSelf());
  EXPECT_THAT(Position(key), NearVec(glm::vec3(1, 2, 0), kEps)) << "back to the saved pose";
  h->Advance(1.6);
  EXPECT_THAT(Position(key), NearVec(glm::vec3(3, 2, 0), kEps));
  h->Advance(0.7);
  EXPECT_EQ(h->screenNo(), 251);
  // Without m_OnDestroy the key is hidden and not destroyed, so its pointer can still be used
  // below.
  EXPECT_FALSE(key->activeSelf());
  EXPECT_LT(TurnGap(key, {-90, 0, 0}), 0.01f);
}

// ---- the final door --------------------------------------------------------------------------

TEST_F(MechanismTest, FinalDoorEndsTheGameOncePerGame) {
  engine::Object* door = Part("ShikakeObj", "LastDoor", {{"type", "LastDoor"}, {"m_OpenAngle", {0, -80, 0}}});
  Fire(door, "OpenTobira");
  // The whole journal is compared, order included, before any time passes: the buttons, the item
  // slot and the sound are dealt with by the message itself.
  EXPECT_EQ(journal, (std::vector<std::string>{"UIController: UnDispMenuButton", "PanelWall: UnDispMoveButton",
                                               "ItemController: SetActiveItemSlot",
                                               "AudioMixerController: PlayOpenDoorSound"}));
  EXPECT_TRUE(App::onMoveLock);
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUIItemCanvas/ItemObj"));
  h->Advance(2.9);
  // A second open just before the end must be ignored. Had it restarted the wait, the clear
  // message would not be there at 3.1 s.
  Fire(door, "OpenTobira");
  EXPECT_EQ(Count("DispGameClear"), 0);
  h->Advance(0.2);
  EXPECT_EQ(Count("DispGameClear"), 1);
  EXPECT_LT(TurnGap(door, {0, -80, 0}), 0.01f);
  EXPECT_TRUE(h->event(0));
  // Long enough for a second run begun by the repeated open to have ended too, so the counts of 1
  // show there was none.
  h->Advance(5);
  EXPECT_EQ(Count("DispGameClear"), 1);
  EXPECT_EQ(Count("PlayOpenDoorSound"), 1);

  // The next game's room set-up shuts it again.
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  // Checked without advancing, so the door is shut at once and not by a tween.
  EXPECT_LT(TurnGap(door, {0, 0, 0}), 0.01f);
  Fire(door, "OpenTobira");
  // The second sound shows that set-up has also lifted the once-per-game lock, not just put the
  // door back.
  EXPECT_EQ(Count("PlayOpenDoorSound"), 2);
}

}  // namespace
}  // namespace game
