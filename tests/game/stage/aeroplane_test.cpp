// The aeroplane: its look by the progress, the fitting of its five pieces in every order, the
// wooden box that holds the first part and the plate, the propeller, and the take-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "game/stage/aeroplane.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using test::At;
using test::Turned;

constexpr const char* kFallenWing = "RoomController/ShikakeObj/q47_hikoki_otiteru_hane";

class AeroplaneTest : public test::StageTest {
 protected:
  engine::Object* Plane() const { return Chara("Hikoki"); }
  bool PartShown(const char* child) const {
    engine::Object* p = Plane();
    engine::Object* c = p ? p->Find(child) : nullptr;
    return c && c->activeSelf();
  }
  float Lean() const {
    const float z = Plane()->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(AeroplaneTest, ItsLookFollowsTheProgress) {
  const struct {
    std::vector<int> events;
    float lean;
  } rows[] = {{{}, 36.2f}, {{26}, 23}, {{24}, 0}, {{24, 26}, 0}, {{22, 23}, 36.2f}, {{25}, 36.2f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    Rebuild({});
    for (int e : r.events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    ASSERT_EQ(LiveWithTag("Hikoki").size(), 1u);
    EXPECT_TRUE(At(Plane(), {60.9f, 0.02f, -86.8f}));
    EXPECT_TRUE(Turned(Plane(), {0, -17.44f, r.lean}));
    for (int k = 1; k <= 4; ++k) {
      const bool set = std::find(r.events.begin(), r.events.end(), 21 + k) != r.events.end();
      EXPECT_EQ(PartShown(("q47_hikoki_parts" + std::to_string(k)).c_str()), set) << k;
    }
    const bool mended = std::find(r.events.begin(), r.events.end(), 26) != r.events.end();
    EXPECT_EQ(PartShown("q47_hikoki_hane"), mended);
    EXPECT_EQ(PartShown("q47_hikoki_itakire"), mended);
    EXPECT_EQ(h->Find(kFallenWing)->activeSelf(), !mended);
  }
  Rebuild({27});
  EXPECT_EQ(Plane(), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Every order of the five pieces: each piece takes its place under the cinema cover, the close-up
// takes the next tap after it; the repair (27) comes with the fifth, the aeroplane level and
// whole, and the scene goes on across the transition to 211.
TEST_F(AeroplaneTest, EveryOrderOfTheFivePiecesRepairsItWithTheFifth) {
  std::array<int, 5> order{2, 3, 4, 5, 6};
  int orders = 0;
  do {
    SCOPED_TRACE(::testing::PrintToString(order));
    Rebuild({});
    for (int item : order) App::itemInfo[static_cast<std::size_t>(item)] = Item::NO_ITEM;
    for (int item : order) Hold(item);
    Enter(202);
    h->Advance(1);
    const auto* screen = h->Find("PanelWall/PanelWallCanvas/Screen202/Hikoki")->GetComponent<Q47ShikakeHikokiScreen>();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int item = order[i];
      ASSERT_TRUE(Select(item));
      ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
      EXPECT_TRUE(h->event(20 + item));
      EXPECT_EQ(h->item(item), Item::DELETE_ITEM);
      EXPECT_TRUE(h->IsShown(test::kCinema));
      h->Advance(2.6);  // the longest fitting: 0.5 s, 0.5 s of turn and 1 s of wait, 1 s to the plate
      if (i + 1 < order.size()) {
        EXPECT_FALSE(h->event(27));
        EXPECT_FALSE(h->IsShown(test::kCinema));
        EXPECT_FALSE(screen->m_OnButton);
      }
    }
    EXPECT_TRUE(h->event(27));
    EXPECT_TRUE(screen->m_OnButton);  // the scene goes on: no more fitting
    EXPECT_TRUE(Turned(Plane(), {0, -17.44f, 0}));
    for (const char* part : {"q47_hikoki_parts1", "q47_hikoki_parts2", "q47_hikoki_parts3", "q47_hikoki_parts4",
                             "q47_hikoki_hane", "q47_hikoki_itakire"}) {
      EXPECT_TRUE(PartShown(part)) << part;
    }
    EXPECT_TRUE(At(Plane()->Find("q47_hikoki_parts1"), {0, 0.9f, -0.3f}));
    EXPECT_TRUE(At(Plane()->Find("q47_hikoki_parts2"), {0, 0.6f, 1.5f}));
    EXPECT_TRUE(At(Plane()->Find("q47_hikoki_parts4"), {0, 0.8f, -1.1f}));
    EXPECT_FALSE(h->Find(kFallenWing)->activeSelf());
    h->Advance(2.1);  // the transition covers the screen, then 211
    EXPECT_EQ(h->screenNo(), 211);
    h->Advance(1.6);  // the transition ends: the letter scene begins (the next start of play ends it)
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(orders, 120);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The plate first turns it from 36.2 to 23 degrees; the third part then levels it by 23. The
// third part first levels it by 36.2; the plate then goes on without a turn or its wait.
TEST_F(AeroplaneTest, ThePlateAndTheThirdPartLevelItInEitherOrder) {
  const struct {
    int first, second;
    float afterFirst;
    double plateSeconds;  // from the tap to the plate shown
  } rows[] = {{6, 4, 23, 2.5}, {4, 6, 0, 1.5}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.first);
    Rebuild({});
    for (int item : {4, 6}) {
      App::itemInfo[static_cast<std::size_t>(item)] = Item::NO_ITEM;
      Hold(item);
    }
    Enter(202);
    h->Advance(1);
    ASSERT_TRUE(Select(r.first));
    ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
    h->Advance(2.6);
    EXPECT_NEAR(Lean(), r.afterFirst, 1e-3f);
    ASSERT_TRUE(Select(r.second));
    ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
    if (r.second == 6) {
      h->Advance(r.plateSeconds - 0.1);
      EXPECT_FALSE(PartShown("q47_hikoki_itakire"));
      h->Advance(0.15);
      EXPECT_TRUE(PartShown("q47_hikoki_itakire"));
    }
    h->Advance(2.6);
    EXPECT_NEAR(Lean(), 0.0f, 1e-3f);
  }
}

// Nothing selected, or a tap while a piece is being fitted: nothing happens.
TEST_F(AeroplaneTest, TapsWithoutAPieceOrDuringAFittingDoNothing) {
  Hold(2);
  Hold(3);
  Enter(202);
  h->Advance(1);
  ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
  EXPECT_FALSE(h->IsShown(test::kCinema));
  EXPECT_FALSE(h->event(22));
  ASSERT_TRUE(Select(2));
  ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
  ASSERT_TRUE(h->world().Send(h->Find("PanelWall/PanelWallCanvas/Screen202/Hikoki"), "OnHikokiButton") ==
              engine::SendResult::Delivered);
  App::SetItemInfo(3, Item::SELECT_ITEM);
  ASSERT_TRUE(h->world().Send(h->Find("PanelWall/PanelWallCanvas/Screen202/Hikoki"), "OnHikokiButton") ==
              engine::SendResult::Delivered);
  EXPECT_FALSE(h->event(23));
  EXPECT_EQ(h->item(3), Item::SELECT_ITEM);
}

// The close-up's callback runs only while the close-up exists: leaving mid-fitting is safe.
TEST_F(AeroplaneTest, LeavingDuringAFittingEndsItsCallbackWithTheCloseUp) {
  Hold(5);
  Enter(202);
  h->Advance(1);
  ASSERT_TRUE(Select(5));
  ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 200));
  h->Advance(2.6);
  EXPECT_TRUE(PartShown("q47_hikoki_parts4"));
  EXPECT_FALSE(h->IsShown(test::kCinema));
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The axe breaks the box; the broken box gives the first part, then the plate, then nothing,
// each with its close-up.
TEST_F(AeroplaneTest, TheWoodenBoxGivesThePartThenThePlate) {
  const std::string box = "RoomController/ShikakeObj/ShikakeKibako/";
  Hold(1);
  Enter(205);
  ASSERT_TRUE(TapOnScreen("Break"));  // nothing selected
  EXPECT_FALSE(h->event(2));
  ASSERT_TRUE(Select(1));
  ASSERT_TRUE(TapOnScreen("Break"));
  EXPECT_TRUE(h->event(2));
  EXPECT_EQ(h->item(1), Item::SELECT_ITEM);  // the axe is kept
  h->Frames(1);
  EXPECT_FALSE(h->Find(box + "q47_kibako")->activeSelf());
  EXPECT_TRUE(h->Find(box + "q47_kibako_kowareta")->activeSelf());
  h->Advance(1.1);
  ASSERT_EQ(h->screenNo(), 206);
  const struct {
    int item;
    int eventNo;
    const char* pickup;
  } takes[] = {{2, 3, "q47_kibako_parts1"}, {6, 4, "q47_kibako_itakire"}};
  for (const auto& t : takes) {
    ASSERT_TRUE(TapOnScreen("Kibako/KibakoButton"));
    EXPECT_TRUE(h->event(t.eventNo));
    EXPECT_EQ(h->item(t.item), Item::GET_ITEM);
    EXPECT_FALSE(h->Find(box + t.pickup)->activeSelf());
    h->Frames(1);
    ASSERT_TRUE(h->Tap("CanvasUI/ItemCanvas/ZoomItemCameraBoard/CloseButton/Image").fired);
    h->Advance(0.3);
  }
  h->memoryStore()->ResetCounters();
  ASSERT_TRUE(TapOnScreen("Kibako/KibakoButton"));
  h->Frames(1);
  EXPECT_EQ(h->memoryStore()->writes(), 0);
  EXPECT_EQ(Live("CanvasUI/ItemCanvas/ZoomItemCameraBoard"), nullptr);
  // The next start of play shows the box as it was left.
  Rebuild({2, 3});
  EXPECT_TRUE(h->Find(box + "q47_kibako_kowareta")->activeSelf());
  EXPECT_FALSE(h->Find(box + "q47_kibako_parts1")->activeSelf());
  EXPECT_TRUE(h->Find(box + "q47_kibako_itakire")->activeSelf());
}

// The take-off: 0.5 s, the propeller; 2 s on, the dust and the turn; the mouse waves; the run;
// the aeroplane gone and 214 at 9 s. The propeller is silent with the sound off.
TEST_F(AeroplaneTest, TheTakeOffReaches214AtNineSeconds) {
  for (const int sound : {Const::Sound::SOUND_ON, Const::Sound::SOUND_OFF}) {
    SCOPED_TRACE(sound);
    App::soundOn = sound;
    Rebuild({22, 23, 24, 25, 26});  // repaired, not yet gone
    ASSERT_TRUE(h->Send("CharaNezumi", "NoseruHikoki"));
    audio().ClearSoundLog();
    engine::Object* propeller = Plane()->Find("q47_hikoki_parts2");
    ASSERT_TRUE(h->world().Send(h->Find("RoomController/ShikakeObj/ShikakeHikoki"), "UgokasuHikoki") ==
                engine::SendResult::Delivered);
    h->Advance(0.45);
    EXPECT_TRUE(Turned(propeller, {0, 0, 0}));
    h->Advance(0.1);
    EXPECT_EQ(audio().CountPlays("se_propeller"), sound == Const::Sound::SOUND_ON ? 1 : 0);
    h->Frames(1);
    EXPECT_FALSE(Turned(propeller, {0, 0, 0}));  // spinning
    h->Advance(2.0);
    EXPECT_TRUE(At(Live("EffSunaBokori"), {60.423f, 0.102f, -86.876f}));
    h->Advance(3.0);
    EXPECT_TRUE(Turned(Plane(), {0, -148.44f, 0}));
    h->Advance(0.6);
    EXPECT_EQ(Chara("CharaNezumi")->GetComponent<engine::Animator>()->currentState(), "goo");
    h->Advance(2.5);
    EXPECT_TRUE(At(Plane(), {54.09f, 0.02f, -97.88f}));
    EXPECT_NE(h->screenNo(), 214);
    h->Advance(0.4);
    EXPECT_EQ(h->screenNo(), 214);
    EXPECT_EQ(Plane(), nullptr);
    EXPECT_EQ(Chara("CharaNezumi"), nullptr);  // it left on board
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// An aeroplane made from a template without its parts: each missing part is logged by name, and
// the fittings still end and free the close-up.
TEST_F(AeroplaneTest, AnAeroplaneWithoutItsPartsIsLoggedAndStillFitted) {
  auto* gimmick = h->Find("RoomController/ShikakeObj/ShikakeHikoki")->GetComponent<Q47ShikakeHikoki>();
  gimmick->m_HikokiPrefab = {"Stage/Pachinko"};
  Rebuild({});
  for (const char* part : {"q47_hikoki_hane", "q47_hikoki_parts1", "q47_hikoki_parts4", "q47_hikoki_itakire"}) {
    EXPECT_EQ(h->LogLines(std::string("no child '") + part + "'").size(), 1u) << part;
  }
  for (const int item : {2, 4, 6}) Hold(item);
  Enter(202);
  h->Advance(1);
  const auto* screen = h->Find("PanelWall/PanelWallCanvas/Screen202/Hikoki")->GetComponent<Q47ShikakeHikokiScreen>();
  for (const int item : {2, 4, 6}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(Select(item));
    ASSERT_TRUE(TapOnScreen("Hikoki/HikokiButton"));
    h->Advance(2.6);
    EXPECT_FALSE(screen->m_OnButton);
    EXPECT_FALSE(h->IsShown(test::kCinema));
  }
}

}  // namespace
}  // namespace game
