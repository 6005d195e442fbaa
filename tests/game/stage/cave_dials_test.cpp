// The cave's gimmick dial locks: the gate's six dials and their order, the stone door that falls
// shut with its four dials and its answer poses, the iron grating's seven dials set on three
// screens; the turns of all three kinds of dial; and the close-ups' rows in the checklist of
// every unit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/stage/cave_dials.hpp"
#include "tests/game/puzzles/unit_harness.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using test::Turned;

constexpr const char* kGate = "RoomController/ShikakeObj/ShikakeDokutsuGate";
constexpr const char* kTobira = "RoomController/ShikakeObj/ShikakeDokutsuTobira";
constexpr const char* kGrating = "RoomController/ShikakeObj/ShikakeTetsuGoshi";
constexpr const char* kGroup = "UnitShikake/GrpButtonObj/";

class CaveDialsTest : public test::StageTest {
 protected:
  void At(int screen, const std::vector<int>& events) {
    Rebuild({});
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    Enter(screen);
    h->Advance(1);
  }
  // A tap on the close-up's button, and the frames of a whole turn.
  void Press(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(TapOnScreen(kGroup + button)) << button;
      h->Frames(9);
    }
  }
  template <class G>
  G& Gimmick(const char* path) const {
    return *h->Find(path)->GetComponent<G>();
  }
  bool SendTo(const char* path, const char* message) {
    return h->world().Send(h->Find(path), message) == engine::SendResult::Delivered;
  }
  engine::Object* Door() const { return Chara("DokutsuTobira"); }
  engine::Object* DoorDial(int k) const {
    return Door()->Find("q47_dokutsu_heya_tobira_hiraki/q47_dokutsu_heya_tobira_dial" + std::to_string(k));
  }
};

// Runs of presses (dial, count) on the gate, then OK.
TEST_F(CaveDialsTest, TheGateOpensOnlyForItsDialsFinishedInOrder) {
  using Run = std::vector<std::pair<int, int>>;
  const Run order = {{5, 2}, {1, 7}, {3, 4}, {6, 5}, {4, 1}, {2, 6}};
  const struct {
    const char* name;
    Run presses;
    bool clue;
    bool opens;
  } rows[] = {
      {"in order", order, true, true},
      {"without the clue", order, false, false},
      {"dial 1 first", {{1, 7}, {5, 2}, {3, 4}, {6, 5}, {4, 1}, {2, 6}}, true, false},
      {"dial 1 interrupted", {{5, 2}, {1, 3}, {3, 1}, {1, 4}, {3, 3}, {6, 5}, {4, 1}, {2, 6}}, true, false},
      {"after other turns", {{2, 8}, {6, 8}, {5, 2}, {1, 7}, {3, 4}, {6, 5}, {4, 1}, {2, 6}}, true, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    At(401, r.clue ? std::vector<int>{48} : std::vector<int>{});
    for (const auto& [dial, count] : r.presses) Press("Button" + std::to_string(dial), count);
    const int locks = plays("se_lock_key");
    ASSERT_TRUE(TapOnScreen(std::string(kGroup) + "OKButton"));
    auto& gate = Gimmick<Q47ShikakeDokutsuGate>(kGate);
    EXPECT_EQ(h->event(49), r.opens);
    if (!r.opens) {
      EXPECT_EQ(plays("se_lock_key"), locks + 1);
      EXPECT_EQ(gate.dials.positions, std::vector<int>(6, 0));
      EXPECT_EQ(gate.m_InputJunbanIndex, 0);
      for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(Turned(h->Find(std::string(kGate) + "/q47_dokutsu_gate_dial" + std::to_string(k)), {0, 0, 0}));
      }
      EXPECT_TRUE(h->IsShown("PanelWall/PanelWallCanvas/Screen401/UnitShikake/GrpButtonObj"));
      continue;
    }
    EXPECT_FALSE(h->IsShown("PanelWall/PanelWallCanvas/Screen401/UnitShikake/GrpButtonObj"));
    h->Advance(0.95);
    EXPECT_EQ(h->screenNo(), 401);
    h->Advance(0.1);
    EXPECT_EQ(h->screenNo(), 402);
    // 402 opens the gate: the candle lights, the leaves slide for 2 s, then 403.
    h->Frames(1);
    EXPECT_TRUE(h->Find("RoomController/ShikakeObj/ShikakeDokutsu/q47_eff_candle_fire")->activeSelf());
    h->Advance(1.9);
    EXPECT_EQ(h->screenNo(), 402);
    h->Advance(0.15);
    EXPECT_EQ(h->screenNo(), 403);
    EXPECT_FALSE(h->Find(std::string(kGate) + "/q47_dokutsu_gate_tobira1")->activeSelf());
    EXPECT_FALSE(h->Find(std::string(kGate) + "/q47_dokutsu_gate_tobira2")->activeSelf());
    EXPECT_FALSE(h->IsShown(test::kCinema));
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Every kind of dial turns one step per press over 1/8 s the short way, holding the move lock
// exactly while it turns, and wraps from its last angle to the first.
TEST_F(CaveDialsTest, EachDialTurnsOneStepAndWraps) {
  const struct {
    const char* name;
    int screen;
    std::vector<int> events;
    const char* button;
    int steps;
    glm::vec3 axis;
    float step;
  } rows[] = {
      {"gate", 401, {}, "Button1", 8, {0, 0, 1}, -45},
      {"stone door", 746, {75}, "Button2", 6, {0, 0, 1}, 60},
      {"grating", 762, {}, "DialButton2", 8, {1, 0, 0}, 45},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    At(r.screen, r.events);
    const auto dial = [&]() -> engine::Object* {
      if (r.screen == 401) return h->Find(std::string(kGate) + "/q47_dokutsu_gate_dial1");
      if (r.screen == 746) return DoorDial(2);
      return h->Find(std::string(kGrating) + "/q47_dokutsu_tetsu_goshi_door_dial/q47_dokutsu_tetsu_goshi_door_dial2");
    };
    for (int press = 1; press <= r.steps; ++press) {
      SCOPED_TRACE(press);
      const float from = r.step * static_cast<float>(press - 1);
      ASSERT_TRUE(TapOnScreen(std::string(kGroup) + r.button));
      EXPECT_TRUE(App::onMoveLock);
      h->Frames(4);  // timer 32/60
      EXPECT_TRUE(Turned(dial(), r.axis * (from + r.step * 32.0f / 60.0f)));
      EXPECT_TRUE(App::onMoveLock);
      ASSERT_TRUE(TapOnScreen(std::string(kGroup) + r.button));  // ignored while it turns
      h->Frames(3);
      EXPECT_TRUE(App::onMoveLock);
      h->Frames(1);
      EXPECT_FALSE(App::onMoveLock);
      EXPECT_TRUE(Turned(dial(), r.axis * (press == r.steps ? 0.0f : from + r.step)));
    }
  }
  EXPECT_EQ(Gimmick<Q47ShikakeTetsuGoshi>(kGrating).dials.positions[1], 0);
}

TEST_F(CaveDialsTest, TheStoneDoorFallsShutOnceAndIsRebuiltByTheProgress) {
  At(500, {74});
  ASSERT_TRUE(SendTo(kTobira, "CloseTobira"));
  ASSERT_TRUE(SendTo(kTobira, "CloseTobira"));  // a second door replaces the first
  h->Frames(1);
  EXPECT_TRUE(h->event(75));
  ASSERT_EQ(LiveWithTag("DokutsuTobira").size(), 1u);
  EXPECT_NEAR(Door()->transform().localPosition().y, 7.9f - 3.123261f / 18.0f, 1e-3f);  // one frame of a linear 0.3 s fall
  h->Advance(0.35);
  EXPECT_NEAR(Door()->transform().localPosition().y, 4.776739f, 1e-4f);
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 733);

  const struct {
    std::vector<int> events;
    bool door, panel, tabletHeld;
  } rows[] = {{{75}, true, true, false}, {{75, 116}, true, false, false}, {{75, 116}, true, false, true},
              {{75, 116, 117}, false, false, true}, {{}, false, false, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    Rebuild({});
    for (int e : r.events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    App::itemInfo[43] = r.tabletHeld ? Item::GET_ITEM : Item::NO_ITEM;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    ASSERT_EQ(LiveWithTag("DokutsuTobira").size(), r.door ? 1u : 0u);
    EXPECT_EQ(Gimmick<Q47ShikakeDokutsuTobira>(kTobira).dials.positions, std::vector<int>(4, 0));
    if (!r.door) continue;
    EXPECT_TRUE(test::At(Door(), {16.28188f, 4.776739f, 49.21657f}));
    EXPECT_EQ(Door()->Find("q47_dokutsu_heya_tobira_hiraki")->activeSelf(), r.panel);
    EXPECT_EQ(Door()->Find("q47_get_item_sekiban2")->activeSelf(), !r.tabletHeld);
  }
}

// Before the clue OK refuses at once, even while a dial turns; a wrong answer leaves the dials;
// the right one (4, 1, 5, 3) opens the panel, then the door rises and is gone.
TEST_F(CaveDialsTest, TheStoneDoorsDialsAndItsPanel) {
  At(746, {75});
  const std::string ok = std::string(kGroup) + "OKButton";
  ASSERT_TRUE(TapOnScreen(std::string(kGroup) + "Button1"));
  const int locks = plays("se_lock_key");
  ASSERT_TRUE(TapOnScreen(ok));
  EXPECT_EQ(plays("se_lock_key"), locks + 1);
  h->Frames(9);
  App::eventInfo[115] = true;
  ASSERT_TRUE(TapOnScreen(ok));
  EXPECT_EQ(plays("se_lock_key"), locks + 2);
  EXPECT_EQ(Gimmick<Q47ShikakeDokutsuTobira>(kTobira).dials.positions, (std::vector<int>{1, 0, 0, 0}));
  Press("Button1", 3);
  Press("Button2", 1);
  Press("Button3", 5);
  Press("Button4", 3);
  ASSERT_TRUE(TapOnScreen(ok));
  EXPECT_TRUE(h->event(116));
  h->Advance(1.05);
  EXPECT_EQ(h->screenNo(), 747);
  h->Advance(0.85);
  EXPECT_FALSE(Door()->Find("q47_dokutsu_heya_tobira_hiraki")->activeSelf());
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 748);
  Enter(749);
  EXPECT_TRUE(h->event(117));
  h->Advance(2.05);
  EXPECT_TRUE(LiveWithTag("DokutsuTobira").empty());
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 733);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The answer view's poses leave the dials as they were; without a door, or ending a pose never
// begun, nothing happens.
TEST_F(CaveDialsTest, TheAnswerPosesGiveTheDialsBack) {
  At(746, {75});
  Press("Button2", 2);
  auto& door = Gimmick<Q47ShikakeDokutsuTobira>(kTobira);
  ASSERT_TRUE(SendTo(kTobira, "EndHint"));
  EXPECT_TRUE(Turned(DoorDial(2), {0, 0, 120}));
  ASSERT_TRUE(SendTo(kTobira, "StartHint"));
  ASSERT_TRUE(SendTo(kTobira, "SetKaitoDial3ForHint"));
  const float posed[] = {-120, 60, -60, 0};
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Turned(DoorDial(k), {0, 0, posed[k - 1]})) << k;
  ASSERT_TRUE(SendTo(kTobira, "SetKaitoDial4ForHint"));
  EXPECT_TRUE(Turned(DoorDial(4), {0, 0, -180}));
  ASSERT_TRUE(SendTo(kTobira, "EndHint"));
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Turned(DoorDial(k), {0, 0, k == 2 ? 120.0f : 0.0f})) << k;
  EXPECT_EQ(door.dials.positions, (std::vector<int>{0, 2, 0, 0}));
  Rebuild({});
  for (const char* m : {"StartHint", "SetKaitoDial1ForHint", "SetKaitoDial2ForHint", "EndHint", "OpenHiraki"}) {
    ASSERT_TRUE(SendTo(kTobira, m)) << m;
  }
  EXPECT_EQ(h->Errors().size(), 1u);  // the panel that is not there
}

// The grating's seven dials are set on three screens and judged together on the OK screen, which
// alone shows the separate dials; after success the view moves on in 1 s and the group returns.
TEST_F(CaveDialsTest, TheGratingsDialsAreJudgedTogether) {
  At(761, {67});
  const std::string dials = std::string(kGrating) + "/q47_dokutsu_tetsu_goshi_door_dial";
  const std::string group = "RoomController/ShikakeHiraki/q47_dokutsu_tetsu_goshi_door/q47_dokutsu_tetsu_goshi_door_leaf/"
                            "q47_dokutsu_tetsu_goshi_door_dial_GRP";
  EXPECT_TRUE(h->IsShown(dials));
  EXPECT_FALSE(h->IsShown(group));
  const struct {
    int screen;
    std::vector<std::pair<int, int>> presses;  // dial, count
  } visits[] = {{762, {{1, 4}, {2, 6}}}, {763, {{3, 2}, {5, 3}}}, {764, {{6, 5}, {7, 3}}}};
  for (const auto& v : visits) {
    Enter(v.screen);
    h->Advance(1);
    for (const auto& [dial, count] : v.presses) Press("DialButton" + std::to_string(dial), count);
    Enter(761);
    h->Advance(1);
  }
  Enter(762);  // kept across visits
  h->Advance(1);
  EXPECT_TRUE(Turned(h->Find(dials + "/q47_dokutsu_tetsu_goshi_door_dial2"), {270, 0, 0}));
  Enter(761);
  h->Advance(1);
  auto& grating = Gimmick<Q47ShikakeTetsuGoshi>(kGrating);
  EXPECT_EQ(grating.dials.positions, (std::vector<int>{4, 6, 2, 0, 3, 5, 3}));
  const std::string ok = std::string(kGroup) + "OKButton";
  const int locks = plays("se_lock_key");
  ASSERT_TRUE(TapOnScreen(ok));  // no clue yet
  EXPECT_EQ(plays("se_lock_key"), locks + 1);
  EXPECT_FALSE(h->event(69));
  EXPECT_FALSE(App::onMoveLock);
  EXPECT_EQ(grating.dials.positions, (std::vector<int>{4, 6, 2, 0, 3, 5, 3}));
  App::eventInfo[68] = true;
  ASSERT_TRUE(TapOnScreen(ok));
  EXPECT_TRUE(h->event(69));
  h->Advance(0.95);
  EXPECT_EQ(h->screenNo(), 761);
  EXPECT_FALSE(h->IsShown(group));
  h->Advance(0.1);
  EXPECT_TRUE(h->IsShown(group));
  EXPECT_FALSE(h->IsShown(dials));
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 765);
  // A start of play puts every dial back to 0 and shows the group.
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  h->Frames(1);
  EXPECT_EQ(grating.dials.positions, std::vector<int>(7, 0));
}


// ---- the close-ups' rows in the checklist of every unit ----------------------------------
// Their events, moves and clues are fixed; the dials' positions live in the gimmick, which a
// start of play resets. A press turns a dial for 8 frames.

using test::UnitRow;

constexpr double kTurn = 0.15;

// A gimmick below "ShikakeObj" with its component and children.
engine::Json GimmickRoom(const std::string& name, engine::Json component, engine::Json children) {
  return {{"name", "ShikakeObj"},
          {"children", {{{"name", name}, {"components", {std::move(component)}}, {"children", std::move(children)}}}}};
}

// `handler` + dial for each run of presses (dial, count).
std::vector<std::string> Runs(const std::string& handler, const std::vector<std::pair<int, int>>& runs) {
  std::vector<std::string> out;
  for (const auto& [dial, count] : runs) out.insert(out.end(), static_cast<std::size_t>(count), handler + std::to_string(dial));
  return out;
}

void RunInitProc(test::UnitHarness& u, const char* path) { u.game().world().Send(u.game().Find(path), "InitProc"); }

UnitRow GateRow() {
  engine::Json dials = engine::Json::array();
  engine::Json refs = engine::Json::array();
  std::vector<std::string> parts;
  for (int k = 1; k <= 6; ++k) {
    const std::string name = "q47_dokutsu_gate_dial" + std::to_string(k);
    dials.push_back({{"name", name}});
    refs.push_back({{"ref", "ShikakeDokutsuGate/" + name}});
    parts.push_back("ShikakeObj/ShikakeDokutsuGate/" + name);
  }
  dials.push_back({{"name", "q47_dokutsu_gate_tobira1"}});
  dials.push_back({{"name", "q47_dokutsu_gate_tobira2"}});
  const engine::Json gate = {{"type", "Q47ShikakeDokutsuGate"},
                             {"m_GateTobira1Obj", {{"ref", "ShikakeDokutsuGate/q47_dokutsu_gate_tobira1"}}},
                             {"m_GateTobira2Obj", {{"ref", "ShikakeDokutsuGate/q47_dokutsu_gate_tobira2"}}},
                             {"m_DialObj", refs}};
  return {.type = "Q47ShikakeTobiraDial6Screen", .handlers = test::Buttons(1, 6), .animation = kTurn,
          .busy = test::Busy::Flag, .turns = true, .gate = test::Gate::None, .moves = true,
          .right = Runs("OnButton", {{5, 2}, {1, 7}, {3, 4}, {6, 5}, {4, 1}, {2, 6}}), .wrong = test::Taps({1}),
          .prepare = [] { App::eventInfo[48] = true; }, .roomChildren = GimmickRoom("ShikakeDokutsuGate", gate, dials),
          .ownParts = parts, .events = {49}, .moveScreen = 402, .okBusy = true, .roomKeeps = true,
          .startOfPlay = [](test::UnitHarness& u) { RunInitProc(u, kGate); }};
}

// The door the gimmick makes is a scene root: its dials are no parts of the row.
UnitRow StoneDoorRow() {
  const engine::Json door = {{"type", "Q47ShikakeDokutsuTobira"},
                             {"m_TobiraPrefab", {{"template", "Stage/DokutsuTobira"}}},
                             {"m_Ango", {4, 1, 5, 3}}};
  const auto initProc = [](test::UnitHarness& u) { RunInitProc(u, kTobira); };
  return {.type = "Q47ShikakeDokutsuTobiraDialScreen", .handlers = test::Buttons(1, 4), .animation = kTurn,
          .busy = test::Busy::Flag, .turns = true, .reset = test::Reset::None, .gate = test::Gate::None,
          .moves = true, .right = Runs("OnButton", {{1, 4}, {2, 1}, {3, 5}, {4, 3}}), .wrong = test::Taps({1}),
          .prepare = [] { App::eventInfo[75] = App::eventInfo[115] = true; },
          .roomChildren = GimmickRoom("ShikakeDokutsuTobira", door, engine::Json::array()), .events = {116},
          .moveScreen = 747, .okBusy = true, .roomKeeps = true, .startOfPlay = initProc, .roomBuilt = initProc};
}

// The grating's OK screen and its three dial screens (dials 1-2, 3-5, 6-7), which set the dials
// that the OK screen judges.
UnitRow GratingRow(const std::string& type, std::vector<std::string> handlers) {
  const std::string box = "q47_dokutsu_tetsu_goshi_door_dial";
  engine::Json dials = engine::Json::array();
  std::vector<std::string> parts;
  for (int k = 1; k <= 7; ++k) {
    dials.push_back({{"name", box + std::to_string(k)}});
    parts.push_back("ShikakeObj/ShikakeTetsuGoshi/" + box + "/" + box + std::to_string(k));
  }
  const engine::Json grating = {{"type", "Q47ShikakeTetsuGoshi"},
                                {"m_DialGrpObj", {{"ref", "ShikakeTetsuGoshi/" + box + "_GRP"}}},
                                {"m_DialKoObj", {{"ref", "ShikakeTetsuGoshi/" + box}}},
                                {"m_Ango", {4, 6, 2, 0, 3, 5, 3}}};
  const engine::Json children = {{{"name", box + "_GRP"}}, {{"name", box}, {"children", dials}}};
  const bool dialScreen = handlers.front() != "OnOKButton";
  std::vector<std::string> right = handlers;
  return {.type = type, .handlers = std::move(handlers), .animation = dialScreen ? kTurn : 0,
          .busy = dialScreen ? test::Busy::Flag : test::Busy::Call, .turns = dialScreen, .ok = false, .moves = true,
          .right = right, .roomChildren = GimmickRoom("ShikakeTetsuGoshi", grating, children), .ownParts = parts,
          .events = {69}, .moveScreen = 765, .solvesHere = false};
}

std::vector<std::string> DialButtons(int first, int count) {
  std::vector<std::string> out;
  for (int k = first; k < first + count; ++k) out.push_back("OnDialButton" + std::to_string(k));
  return out;
}

}  // namespace

namespace test {
INSTANTIATE_TEST_SUITE_P(CaveDials, UnitChecklist,
                         ::testing::Values(GateRow(), StoneDoorRow(),
                                           GratingRow("Q47ShikakeTetsuGoshiDialScreen", {"OnOKButton"}),
                                           GratingRow("Q47ShikakeTetsuGoshiDialScreen762", DialButtons(1, 2)),
                                           GratingRow("Q47ShikakeTetsuGoshiDialScreen763", DialButtons(3, 3)),
                                           GratingRow("Q47ShikakeTetsuGoshiDialScreen764", DialButtons(6, 2))),
                         RowName);
}  // namespace test

}  // namespace game
