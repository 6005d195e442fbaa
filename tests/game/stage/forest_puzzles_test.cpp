// The forest's close-up puzzles on the game's content: the mushroom heights (the kept entry, the
// presses, OK by the clue and the entry, a bad kept entry or answer), the fire mushroom, the owl's
// wings and the bird ornaments (their order by the progress, lifts, swaps, the move lock, OK, the
// lid); and the two close-ups' rows in the checklist of every unit.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/content.hpp"
#include "game/stage/forest_puzzles.hpp"
#include "tests/game/puzzles/unit_harness.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::At;
using test::Turned;

constexpr const char* kKinoko = "RoomController/ShikakeObj/ShikakeKinoko";
constexpr const char* kTori = "RoomController/ShikakeObj/ShikakeToriOkimono";
constexpr const char* kOwl = "RoomController/ShikakeObj/ShikakeFukuroOkimono";
constexpr float kLow = 0.682655f;
constexpr float kMid = 0.935f;
constexpr float kHigh = 1.2f;

class ForestPuzzlesTest : public test::StageTest {
 protected:
  engine::Object* Mushroom(int k) const { return h->Find(std::string(kKinoko) + "/q47_takasa_kinoko" + std::to_string(k)); }
  std::array<float, 6> Heights() const {
    std::array<float, 6> out{};
    for (int k = 1; k <= 6; ++k) out[static_cast<std::size_t>(k - 1)] = Mushroom(k)->transform().localPosition().y;
    return out;
  }
  void ExpectHeights(std::array<float, 6> want) const {
    const auto got = Heights();
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "mushroom " << i + 1;
  }
  bool Press(const std::string& button) { return TapOnScreen("UnitShikake/GrpButtonObj/" + button); }
  engine::Object* Bird(int b) const {
    return h->Find(std::string(kTori) + "/q47_tori_okimono_daiza_futa/q47_tori_okimono" + std::to_string(b + 1));
  }
  Q47ShikakeToriOkimono& Tori() const { return *h->Find(kTori)->GetComponent<Q47ShikakeToriOkimono>(); }
  // Each ornament at the slot the order gives it, at rest.
  void ExpectOrder(std::array<int, 4> order) const {
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
      EXPECT_TRUE(At(Bird(order[slot]), Q47ShikakeToriOkimono::m_ToriOkimonoPos[slot])) << "slot " << slot;
    }
  }
  int Plays(const char* clip) const { return audio().CountPlays(clip); }
};

TEST_F(ForestPuzzlesTest, TheKeptEntryPlacesTheMushroomsAndABadOneReadsAsNone) {
  const struct {
    const char* kept;
    std::array<float, 6> heights;
    bool logged;
  } rows[] = {{"210000", {kHigh, kMid, kLow, kLow, kLow, kLow}, false},
              {"012100", {kLow, kMid, kHigh, kMid, kLow, kLow}, false},
              {"21000", {kLow, kLow, kLow, kLow, kLow, kLow}, true},
              {"21x000", {kLow, kLow, kLow, kLow, kLow, kLow}, true},
              {"310000", {kLow, kLow, kLow, kLow, kLow, kLow}, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kept);
    Rebuild({});
    App::shikakePass["KinokoTakasa"] = r.kept;
    const std::size_t before = h->LogLines("KinokoTakasa").size();
    Enter(361);
    ExpectHeights(r.heights);
    EXPECT_EQ(h->LogLines("KinokoTakasa").size() > before, r.logged);
    Enter(360);
  }
}

// Each press steps one mushroom 0, 1, 2, 0 over 0.1 s and keeps the entry; presses during the
// move are dropped.
TEST_F(ForestPuzzlesTest, PressesStepAMushroomRoundAndKeepTheEntry) {
  Enter(361);
  h->Advance(1);
  const char* const kept[] = {"100000", "200000", "000000"};
  const float heights[] = {kMid, kHigh, kLow};
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(Press("Button1"));
    EXPECT_EQ(App::shikakePass["KinokoTakasa"], kept[press]);
    ASSERT_TRUE(Press("Button1"));  // dropped: the mushroom moves
    EXPECT_EQ(App::shikakePass["KinokoTakasa"], kept[press]);
    h->Advance(0.12);
    EXPECT_NEAR(Mushroom(1)->transform().localPosition().y, heights[press], 1e-5f);
  }
  EXPECT_EQ(Plays("se_kinoko"), 3);
  // A start of play puts every mushroom back at its authored height.
  ASSERT_TRUE(Press("Button3"));
  h->Advance(0.12);
  Rebuild({});
  ExpectHeights({kLow, kLow, kLow, kLow, kLow, kLow});
}

// OK solves only with the sign read and the entry right; otherwise the lock sound and the entry
// stays. An OK during a move is dropped.
TEST_F(ForestPuzzlesTest, OkSolvesWithTheClueAndTheRightHeights) {
  const struct {
    bool clue;
    const char* kept;
    bool solves;
  } rows[] = {{true, "012100", true}, {false, "012100", false}, {true, "012101", false}, {true, "000000", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.clue ? "clue, " : "no clue, ") + r.kept);
    Play();
    Hold(1);
    Rebuild(r.clue ? std::initializer_list<int>{34} : std::initializer_list<int>{});
    App::shikakePass["KinokoTakasa"] = r.kept;
    Enter(361);
    h->Advance(1);
    const int locks = Plays("se_lock_key");
    ASSERT_TRUE(Press("OKButton"));
    EXPECT_EQ(h->event(35), r.solves);
    EXPECT_EQ(Plays("se_lock_key"), locks + (r.solves ? 0 : 1));
    if (!r.solves) {
      EXPECT_EQ(App::shikakePass["KinokoTakasa"], r.kept);
      EXPECT_TRUE(h->IsShown("PanelWall/PanelWallCanvas/Screen361/UnitShikake/GrpButtonObj"));
      continue;
    }
    EXPECT_FALSE(App::shikakePass.contains("KinokoTakasa"));
    EXPECT_EQ(App::GetItemInfo(1), Const::ItemInfo::DELETE_ITEM);
    EXPECT_FALSE(h->IsShown("PanelWall/PanelWallCanvas/Screen361/UnitShikake/GrpButtonObj"));
    h->Advance(0.95);
    EXPECT_EQ(h->screenNo(), 361);
    // 362 makes the fire mushroom come up, with smoke, and moves on to it.
    h->Advance(0.1);
    h->Frames(3);
    EXPECT_EQ(h->screenNo(), 363);
    EXPECT_TRUE(At(Live("EffKinokoSmoke"), {49.662f, 1.37f, 2.21f}));
    EXPECT_TRUE(Turned(Live("EffKinokoSmoke"), {-90, 0, 0}));
    EXPECT_EQ(Plays("se_smoke"), 1);
    EXPECT_TRUE(h->IsShown(std::string(kKinoko) + "/q47_getitem_kinoko_fire"));
  }
  // A press, and OK while its mushroom moves: dropped; after the move it solves.
  Play();
  Rebuild({34});
  App::shikakePass["KinokoTakasa"] = "002100";
  Enter(361);
  h->Advance(1);
  ASSERT_TRUE(Press("Button2"));
  ASSERT_TRUE(Press("OKButton"));
  EXPECT_FALSE(h->event(35));
  EXPECT_EQ(Plays("se_lock_key"), 0);
  h->Advance(0.12);
  ASSERT_TRUE(Press("OKButton"));
  EXPECT_TRUE(h->event(35));
}

TEST_F(ForestPuzzlesTest, TheFireMushroomPickupShowsBetweenTheSolveAndItsPicking) {
  const struct {
    std::vector<int> events;
    bool shown;
  } rows[] = {{{}, false}, {{35}, true}, {{35, 36}, false}};
  for (const auto& r : rows) {
    std::vector<int> events = r.events;
    Rebuild({});
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    EXPECT_EQ(h->Find(std::string(kKinoko) + "/q47_getitem_kinoko_fire")->activeSelf(), r.shown);
  }
}

// An answer that does not fit its puzzle is logged with where it is written and the setting.
TEST_F(ForestPuzzlesTest, AnAnswerThatDoesNotFitIsLoggedWithItsPlaceAndSetting) {
  std::ifstream in(test::GameHarness::GameContentRoot() / "Screen/Screen361.json");
  engine::Json mushrooms = engine::Json::parse(in);
  for (auto& child : mushrooms["children"]) {
    if (child["name"] == "UnitShikake") child["components"][0]["m_Ango"] = {0, 1, 2};
  }
  const engine::Json birds = {{"name", "Birds"},
                              {"components", {{{"type", "Q47ShikakeToriOkimono"}, {"m_Kaito", {0, 1, 2, 4}}}}}};
  const struct {
    const engine::Json* doc;
    const char* parent;
    const char* place;
    const char* setting;
  } rows[] = {{&mushrooms, "PanelWall/PanelWallCanvas", "Screen/Screen361", "m_Ango holds 3 entries for 6"},
              {&birds, "RoomController/ShikakeObj", "RoomController/ShikakeObj/Birds", "m_Kaito has an entry outside 0..3"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.place);
    const std::size_t before = h->Errors().size();
    ASSERT_NE(h->engine().content().InstantiateJson(h->world(), *r.doc, r.place, h->Find(r.parent)), nullptr);
    const auto errors = h->Errors();
    ASSERT_GT(errors.size(), before);
    bool found = false;
    for (std::size_t i = before; i < errors.size(); ++i) {
      found = found || (errors[i].find(r.place) != std::string::npos && errors[i].find(r.setting) != std::string::npos);
    }
    EXPECT_TRUE(found) << errors.back();
  }
}

TEST_F(ForestPuzzlesTest, EachStartOfPlayStandsTheBirdsByTheProgress) {
  const struct {
    std::vector<int> events;
    std::array<int, 4> order;
    bool first;
    bool open;
  } rows[] = {{{}, {3, 2, 0, 1}, false, false}, {{38}, {3, 2, 0, 1}, true, false}, {{38, 46}, {0, 1, 2, 3}, true, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    // Moved first: the start of play puts them back.
    Tori().shikakeNarabikae4Pass = {1, 0, 3, 2};
    Tori().SetSeikaiToriOkimonoForHint();
    std::vector<int> events = r.events;
    Rebuild({});
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    ExpectOrder(r.order);
    EXPECT_EQ(Bird(0)->activeSelf(), r.first);
    EXPECT_EQ(Tori().m_PickUpObjNo, Q47ShikakeToriOkimono::PICK_UP_NASHI);
    const glm::vec3 lid = h->Find(std::string(kTori) + "/q47_tori_okimono_daiza_futa")->transform().localPosition();
    EXPECT_FLOAT_EQ(lid.x, r.open ? 57.8f : 57.0f);
    EXPECT_FLOAT_EQ(lid.y, 0.9f);
  }
}

// Slot 2 lifted, slot 0 tapped: the two change places (0, 2, 3, 1); the same slot twice lowers.
// Each press holds the move lock: 0.2 s for a lift or a lowering, 0.6 s for a swap.
TEST_F(ForestPuzzlesTest, LiftsSwapsAndLoweringsHoldTheMoveLock) {
  Rebuild({38});
  Enter(388);
  h->Advance(1);
  const float rest = Q47ShikakeToriOkimono::m_ToriOkimonoPos[0].y;
  const auto held = [&](double seconds) {
    EXPECT_TRUE(App::onMoveLock);
    h->Advance(seconds - 0.03);
    EXPECT_TRUE(App::onMoveLock);
    h->Advance(0.06);
    EXPECT_FALSE(App::onMoveLock);
  };
  ASSERT_TRUE(Press("Button3"));
  ASSERT_TRUE(Press("Button1"));  // dropped: the lift is under way
  held(0.2);
  EXPECT_NEAR(Bird(0)->transform().localPosition().y, rest + 0.05f, 1e-5f);
  EXPECT_EQ(Tori().m_PickUpObjNo, 0);
  ASSERT_TRUE(Press("Button1"));
  held(0.6);
  EXPECT_EQ(Tori().shikakeNarabikae4Pass, (std::array<int, 4>{0, 2, 3, 1}));
  ExpectOrder({0, 2, 3, 1});
  EXPECT_EQ(Tori().m_PickUpObjNo, Q47ShikakeToriOkimono::PICK_UP_NASHI);
  ASSERT_TRUE(Press("Button2"));
  held(0.2);
  ASSERT_TRUE(Press("Button2"));
  held(0.2);
  ExpectOrder({0, 2, 3, 1});
  EXPECT_EQ(Tori().m_PickUpObjNo, Q47ShikakeToriOkimono::PICK_UP_NASHI);
  // The order outlives the close-up; a wrong one is the lock sound and nothing moves.
  Enter(385);
  Enter(388);
  h->Advance(1);
  ASSERT_TRUE(Press("OKButton"));
  EXPECT_EQ(Plays("se_lock_key"), 1);
  EXPECT_FALSE(h->event(46));
  ExpectOrder({0, 2, 3, 1});
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(ForestPuzzlesTest, LeavingWithABirdLiftedSetsItDown) {
  Rebuild({38});
  Enter(388);
  h->Advance(1);
  ASSERT_TRUE(Press("Button4"));
  h->Advance(0.25);
  EXPECT_EQ(Tori().m_PickUpObjNo, 1);
  Enter(385);
  EXPECT_EQ(Tori().m_PickUpObjNo, Q47ShikakeToriOkimono::PICK_UP_NASHI);
  ExpectOrder({3, 2, 0, 1});
  // Left halfway through a lift: the lock is given back and the bird still comes down.
  Enter(388);
  h->Advance(1);
  ASSERT_TRUE(Press("Button4"));
  h->Advance(0.1);
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 385));
  h->Frames(2);
  EXPECT_FALSE(App::onMoveLock);
  h->Advance(0.2);
  ExpectOrder({3, 2, 0, 1});
  EXPECT_EQ(Tori().m_PickUpObjNo, Q47ShikakeToriOkimono::PICK_UP_NASHI);
}

// The right order: the lock opens, the events in order, 386 a second later, where the lid slides
// to x 57.8 over 1 s and 387 follows.
TEST_F(ForestPuzzlesTest, TheRightOrderOpensTheLid) {
  Rebuild({38});
  Tori().shikakeNarabikae4Pass = {0, 1, 2, 3};
  Enter(388);
  h->Advance(1);
  ASSERT_TRUE(Press("OKButton"));
  for (int e : {43, 44, 45, 46}) EXPECT_TRUE(h->event(e)) << e;
  EXPECT_FALSE(h->IsShown("PanelWall/PanelWallCanvas/Screen388/UnitShikake/GrpButtonObj"));
  h->Advance(1.05);
  EXPECT_EQ(h->screenNo(), 386);
  EXPECT_TRUE(h->IsShown(test::kCinema));
  h->Advance(0.9);
  EXPECT_EQ(h->screenNo(), 386);
  h->Advance(0.2);
  EXPECT_EQ(h->screenNo(), 387);
  EXPECT_FLOAT_EQ(h->Find(std::string(kTori) + "/q47_tori_okimono_daiza_futa")->transform().localPosition().x, 57.8f);
  EXPECT_EQ(Plays("se_open_slide"), 1);
  h->Frames(2);
  EXPECT_FALSE(h->IsShown(test::kCinema));
}

// The wings spread in 2.1 s and end on 391 in the pose a start of play gives with event 48.
TEST_F(ForestPuzzlesTest, TheOwlsWingsSpreadToThePoseOfTheSolvedOwl) {
  Rebuild({});
  EXPECT_FALSE(h->Find(std::string(kOwl) + "/q47_mori_owltower_eye")->activeSelf());
  EXPECT_FALSE(h->Find(std::string(kOwl) + "/q47_mori_owltower_wingL")->activeSelf());
  Enter(392);
  h->Advance(2.05);
  EXPECT_EQ(h->screenNo(), 392);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 391);
  EXPECT_EQ(Plays("se_habataki"), 2);
  std::vector<std::string> parts;
  for (const char* side : {"L", "R"}) {
    const std::string wing = std::string(kOwl) + "/q47_mori_owltower_wing" + side;
    parts.push_back(wing);
    for (int n = 1; n <= 3; ++n) parts.push_back(wing + "/q47_mori_owltower_wing" + side + "_hane" + std::to_string(n));
  }
  std::vector<glm::quat> spread;
  for (const auto& p : parts) {
    EXPECT_TRUE(h->IsShown(p)) << p;
    spread.push_back(h->Find(p)->transform().localRotation());
  }
  EXPECT_FLOAT_EQ(h->Find(parts[0])->transform().localScale().x, 1.0f);
  Rebuild({48});
  EXPECT_TRUE(h->Find(std::string(kOwl) + "/q47_mori_owltower_eye")->activeSelf());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_GT(std::abs(glm::dot(h->Find(parts[i])->transform().localRotation(), spread[i])), 1.0f - 1e-5f) << parts[i];
  }
}

// ---- the close-ups' rows in the checklist of every unit ----------------------------------
// Their events, moves, items and clues are fixed; each finds its parts below its gimmick.

using test::UnitRow;

UnitRow MushroomsRow() {
  std::vector<std::string> parts;
  std::vector<glm::vec3> at;
  for (int k = 1; k <= 6; ++k) {
    parts.push_back(std::string("ShikakeObj/ShikakeKinoko/q47_takasa_kinoko") + std::to_string(k));
    at.emplace_back(0.3f * static_cast<float>(k), kLow, 1.0f);
  }
  return {.type = "Q47ShikakeTakasaKinokoScreen", .handlers = test::Buttons(1, 6), .records = test::Records::Tap,
          .animation = 0.1, .busy = test::Busy::Flag, .reset = test::Reset::None, .key = "KinokoTakasa",
          .gate = test::Gate::None, .del = true, .moves = true, .positions = at, .answer = "m_Ango",
          .emptyAnswerSolves = false, .settings = {{"m_Ango", {0, 1, 2, 1, 0, 0}}}, .right = test::Taps({2, 3, 3, 4}),
          .wrong = test::Taps({1}), .prepare = [] { App::eventInfo[34] = true; }, .ownParts = parts, .events = {35},
          .moveScreen = 362, .deletes = 1, .pressSounds = {"PlayKinokoSound"}, .okBusy = true, .keyAfterItems = true};
}

// The pedestal with its lid and four ornaments, ordered 3, 2, 0, 1 from the first slot; its answer
// is two swaps away. A press's tap sound plays twice: the gimmick plays it again.
UnitRow BirdsRow() {
  engine::Json birds = engine::Json::array();
  engine::Json refs = engine::Json::array();
  std::vector<std::string> parts;
  for (int b = 1; b <= 4; ++b) {
    const std::string name = "q47_tori_okimono" + std::to_string(b);
    birds.push_back({{"name", name}});
    refs.push_back({{"ref", "ShikakeToriOkimono/q47_tori_okimono_daiza_futa/" + name}});
    parts.push_back("ShikakeObj/ShikakeToriOkimono/q47_tori_okimono_daiza_futa/" + name);
  }
  const engine::Json room = {
      {"name", "ShikakeObj"},
      {"children",
       {{{"name", "ShikakeToriOkimono"},
         {"components",
          {{{"type", "Q47ShikakeToriOkimono"},
            {"m_ToriOkimonoObj", refs},
            {"m_DaizaFutaObj", {{"ref", "ShikakeToriOkimono/q47_tori_okimono_daiza_futa"}}},
            {"m_Kaito", {0, 3, 2, 1}}}}},
         {"children", {{{"name", "q47_tori_okimono_daiza_futa"}, {"children", birds}}}}}}}};
  const auto& slot = Q47ShikakeToriOkimono::m_ToriOkimonoPos;
  return {.type = "Q47ShikakeToriOkimonoScreen", .handlers = test::Buttons(1, 4), .records = test::Records::End,
          .animation = 0.6, .busy = test::Busy::Flag, .turns = true, .reset = test::Reset::None,
          .gate = test::Gate::None, .moves = true, .positions = {slot[2], slot[3], slot[1], slot[0]},
          .right = test::Taps({3, 1, 2, 3}), .wrong = test::Taps({3, 1}), .prepare = [] { App::eventInfo[38] = true; },
          .roomChildren = room, .ownParts = parts, .events = {46, 43, 44, 45}, .moveScreen = 386,
          .pressSounds = {"PlayButtonTapSound"}, .okBusy = true,
          .roomKeeps = true, .startOfPlay = [](test::UnitHarness& u) {
            u.game().world().Send(u.game().Find(kTori), "InitProc");
          }};
}

}  // namespace

namespace test {
INSTANTIATE_TEST_SUITE_P(Forest, UnitChecklist, ::testing::Values(MushroomsRow(), BirdsRow()), RowName);
}  // namespace test

}  // namespace game
