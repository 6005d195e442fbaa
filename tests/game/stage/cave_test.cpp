// The cave: the mimic, the spirit and the room pieces as each start of play rebuilds them; the
// mimic's, the ladder's and the walls' close-ups; the way on from screen 710; the scenes of the
// mimic, the ladder and the stair water on their timelines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/stage/cave.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using Tama = Const::PachinkoTama;
using test::At;

// Root of the cave's set pieces in the room: Piece() and Shown() take names relative to it, and
// SendCave() sends its messages to this object itself.
constexpr const char* kCave = "RoomController/ShikakeObj/ShikakeDokutsu";

// Set pieces are found by their path below kCave, characters and effects by their tag. The tests
// drive both through the progress flags in App::eventInfo and then check what the room shows.
class CaveTest : public test::StageTest {
 protected:
  engine::Object* Piece(const std::string& child) const { return h->Find(std::string(kCave) + "/" + child); }
  bool Shown(const std::string& child) const { return Piece(child)->activeSelf(); }
  // True only when the message was delivered, so a caller that ignores the result will not notice
  // a misspelt message.
  bool SendCave(const char* message) {
    return h->world().Send(h->Find(kCave), message) == engine::SendResult::Delivered;
  }
  // Gives an empty string when the character or its animator is absent, so a comparison with a
  // state name fails cleanly instead of dereferencing null.
  std::string State(const char* tag) const {
    engine::Object* o = Chara(tag);
    auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->currentState() : "";
  }
  // Lays the room out from empty progress first, then sets the flags and sends SetRoom, so the
  // pieces are drawn again over a room that already exists. The flags have to be set before the
  // message. A failed ASSERT here leaves only this helper; the calling test runs on.
  void RebuildWith(const std::vector<int>& events) {
    Rebuild({});
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
  }
  // The slingshot in the bar, loaded with `load`, selected or not.
  void Slingshot(int load, bool selected) {
    // Item 22 is the slingshot. It is put in the bar before Select(), and the load is written
    // straight to App::pachinkoTama, so no loading step is played.
    Hold(22);
    App::pachinkoTama = load;
    if (selected) {
      ASSERT_TRUE(Select(22));
    }
  }
};

// Each row is a state of progress with the whole picture it must give, so a flag that disturbs a
// piece it should not touch fails as well.
TEST_F(CaveTest, EachStartOfPlayRebuildsTheCaveFromTheProgress) {
  const struct {
    std::vector<int> events;
    std::optional<float> mimicZ;  // always a mimic
    const char* mimicState;
    // The effect of a flag shows in the difference between rows. Adding 57 and 58 to {55, 56}
    // takes away the hammer and the first wall; adding 52, 60 and 63 to that takes away the second
    // wall and the water, brings the bird and lowers the ladder. The candle burns only in the row
    // that has 49.
    bool sleepEffect, spirit, hammer, wall1, wall2, bird, water, ladderDown, candle;
  } rows[] = {
      {{}, 46.82f, "hakoStatus", false, true, false, true, true, false, true, false, false},
      {{49, 55}, 46.82f, "idleMimic", false, true, false, true, true, false, true, false, true},
      {{55, 56}, 48.511f, "sleep", true, false, true, true, true, false, true, false, false},
      {{55, 56, 57, 58}, 48.511f, "sleep", true, false, false, false, true, false, true, false, false},
      {{55, 56, 57, 58, 52, 60, 63}, 48.511f, "sleep", true, false, false, false, false, true, false, true, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    SendCave("SageruKaidanWater");  // the water halfway off: the start of play puts it back
    h->Advance(1);
    // The second pass repeats the start of play on a room already built; the counts by tag below
    // would show a mimic, spirit or effect left over from the first.
    for (int pass = 0; pass < 2; ++pass) RebuildWith(r.events);
    ASSERT_EQ(LiveWithTag("CharaMimic").size(), 1u);
    engine::Object* mimic = Chara("CharaMimic");
    EXPECT_TRUE(At(mimic, {53, -0.469f, *r.mimicZ}));
    EXPECT_TRUE(test::Turned(mimic, {0, 90, 0}));
    EXPECT_EQ(State("CharaMimic"), r.mimicState);
    EXPECT_EQ(LiveWithTag("EffSleep").size(), r.sleepEffect ? 1u : 0u);
    if (r.sleepEffect) {
      EXPECT_TRUE(At(Chara("EffSleep"), {53.019f, 0.294f, 48.511f}));
    }
    ASSERT_EQ(LiveWithTag("CharaYoseiDokutsu").size(), r.spirit ? 1u : 0u);
    ASSERT_EQ(LiveWithTag("DokutsuYoseiShadow").size(), r.spirit ? 1u : 0u);
    if (r.spirit) {
      EXPECT_TRUE(At(Chara("CharaYoseiDokutsu"), {54.64f, -0.457f, 45.64f}));
      EXPECT_TRUE(At(Chara("DokutsuYoseiShadow"), {54.723f, -0.471f, 45.446f}));
      EXPECT_EQ(State("CharaYoseiDokutsu"), "taoreta");
      EXPECT_TRUE(Chara("CharaYoseiDokutsu")->Find("q47_chara_yosei_kami1")->activeSelf());
      EXPECT_FALSE(Chara("CharaYoseiDokutsu")->Find("q47_chara_yosei_kami2")->activeSelf());
    }
    EXPECT_EQ(Shown("q47_get_item_hammer"), r.hammer);
    EXPECT_EQ(Shown("q47_dokutsu_hibi_wall1"), r.wall1);
    EXPECT_EQ(Shown("q47_dokutsu_hibi_wall2"), r.wall2);
    EXPECT_EQ(Shown("q47_set_item_tori_okimono"), r.bird);
    EXPECT_EQ(Shown("q47_dokutsu_kaidan_water"), r.water);
    // Checked in the last row too, where the water is hidden: its height must be back at -0.2
    // whether or not it shows.
    EXPECT_TRUE(At(Piece("q47_dokutsu_kaidan_water"), {31.67f, -0.2f, 46.7682f}));
    EXPECT_EQ(Shown("q47_nawa_bashigo"), !r.ladderDown);
    EXPECT_EQ(Shown("q47_nawa_bashigo_orita"), r.ladderDown);
    EXPECT_EQ(Shown("q47_nawa_bashigo_mato"), !r.ladderDown);
    EXPECT_EQ(Shown("q47_eff_candle_fire"), r.candle);
  }
  // The streamed front() is evaluated only when the expectation fails, that is when the list has
  // an entry, so an empty list is no problem.
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Only a sleep pellet on the selected slingshot puts the mimic to sleep; anything else and it
// bites, and the close-up takes no tap for 1 s.
TEST_F(CaveTest, OnlyASleepPelletPutsTheMimicToSleep) {
  // The first row has the right pellet but the slingshot not selected, the next three a selected
  // slingshot with no load or a wrong one; only the last meets both conditions.
  const struct {
    bool selected;
    int load;
  } rows[] = {{false, Tama::SUIMIN}, {true, Tama::NASHI}, {true, Tama::FIRE}, {true, Tama::ISHI}, {true, Tama::SUIMIN}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.selected) + " " + std::to_string(r.load));
    Rebuild({49, 55});
    App::itemInfo.fill(Item::NO_ITEM);
    Hold(20);
    Slingshot(r.load, r.selected);
    Enter(557);
    h->Advance(1);
    // Reset right before the tap, so that writes() counts only what the tap itself saves.
    store().ResetCounters();
    ASSERT_TRUE(TapOnScreen("Mimic"));
    const bool sleeps = r.selected && r.load == Tama::SUIMIN;
    EXPECT_EQ(h->event(56), sleeps);
    if (!sleeps) {
      h->Frames(1);
      EXPECT_EQ(State("CharaMimic"), "attack");
      EXPECT_EQ(h->item(20), Item::GET_ITEM);
      EXPECT_EQ(App::pachinkoTama, r.load);
      EXPECT_EQ(store().writes(), 0);
      h->Advance(0.9);
      EXPECT_EQ(State("CharaMimic"), "idleMimic");
      // The tap still reaches the button and returns true; it is the close-up that ignores it. The
      // attack animation has already ended by now, so the animator's state alone does not tell
      // when the next tap counts.
      ASSERT_TRUE(TapOnScreen("Mimic"));  // still busy
      h->Frames(1);
      EXPECT_NE(State("CharaMimic"), "attack");
      // Brings the time since the bite to about 1.1 s, just past the 1 s of the lock.
      h->Advance(0.2);
      ASSERT_TRUE(TapOnScreen("Mimic"));
      h->Frames(1);
      EXPECT_EQ(State("CharaMimic"), "attack");
      continue;
    }
    // Saved and redrawn in the tap, before the move to 558.
    EXPECT_EQ(h->item(20), Item::DELETE_ITEM);
    EXPECT_EQ(App::pachinkoTama, Tama::NASHI);
    EXPECT_EQ(store().GetInt("PachinkoTama"), 0);
    EXPECT_TRUE(h->LogContains("slingshot: loaded with nothing"));
    h->Frames(2);
    EXPECT_EQ(h->screenNo(), 558);
  }
}

// The same pattern as the mimic's test with the other pellet, but a success here uses up the
// slingshot (22) and item 25 as well as the load.
TEST_F(CaveTest, OnlyAPebbleBringsTheLadderDown) {
  const struct {
    bool selected;
    int load;
  } rows[] = {{false, Tama::ISHI}, {true, Tama::SUIMIN}, {true, Tama::NASHI}, {true, Tama::ISHI}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.selected) + " " + std::to_string(r.load));
    Rebuild({61});
    App::itemInfo.fill(Item::NO_ITEM);
    Hold(25);
    Enter(715);
    h->Advance(1);
    Slingshot(r.load, r.selected);
    ASSERT_TRUE(TapOnScreen("Ladder"));
    const bool down = r.selected && r.load == Tama::ISHI;
    EXPECT_EQ(h->event(63), down);
    // A failed shot leaves the selection as it was: a selected slingshot stays selected, an
    // unselected one stays merely held.
    EXPECT_EQ(h->item(22), down ? Item::DELETE_ITEM : (r.selected ? Item::SELECT_ITEM : Item::GET_ITEM));
    EXPECT_EQ(h->item(25), down ? Item::DELETE_ITEM : Item::GET_ITEM);
    EXPECT_EQ(App::pachinkoTama, down ? Tama::NASHI : r.load);
    h->Frames(2);
    EXPECT_EQ(h->screenNo(), down ? 716 : 715);
    if (!down) {
      // The next tap is taken at once.
      const auto* closeUp = h->Find("PanelWall/PanelWallCanvas/Screen715/Ladder")->GetComponent<Q47ShikakeNawaBashigoScreen>();
      EXPECT_FALSE(closeUp->m_OnButton);
    }
  }
}

// One tap breaks at most one wall. The first leaves the hammer selected and the view at 601; the
// second moves to 602 and deselects the hammer, or removes it if 91 is set. With both walls down
// the tap changes nothing.
TEST_F(CaveTest, TheHammerBreaksTheFirstWallThenTheSecond) {
  const struct {
    std::vector<int> events;
    bool hammer;  // selected
    std::vector<int> after;
    int hammerAfter;
    int screen;
  } rows[] = {
      {{}, false, {}, Item::GET_ITEM, 601},
      {{}, true, {58}, Item::SELECT_ITEM, 601},
      {{58}, true, {58, 52}, Item::GET_ITEM, 602},
      {{58, 91}, true, {58, 52}, Item::DELETE_ITEM, 602},
      {{58, 52}, true, {58, 52}, Item::SELECT_ITEM, 601},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events) + (r.hammer ? " hammer" : ""));
    RebuildWith(r.events);
    // Clears what the row before left, selected or deleted, so that the hammer starts each row
    // held but not selected.
    App::itemInfo[23] = Item::NO_ITEM;
    Hold(23);
    Enter(601);
    h->Advance(1);
    if (r.hammer) {
      ASSERT_TRUE(Select(23));
    }
    ASSERT_TRUE(TapOnScreen("Wall"));
    for (int e : {58, 52}) {
      const bool set = std::find(r.after.begin(), r.after.end(), e) != r.after.end();
      EXPECT_EQ(h->event(e), set) << e;
    }
    EXPECT_EQ(h->item(23), r.hammerAfter);
    // Checked before any frame runs: the walls must change within the tap, not with the move that
    // follows.
    EXPECT_EQ(Shown("q47_dokutsu_hibi_wall1"), std::find(r.after.begin(), r.after.end(), 58) == r.after.end());
    EXPECT_EQ(Shown("q47_dokutsu_hibi_wall2"), std::find(r.after.begin(), r.after.end(), 52) == r.after.end());
    h->Frames(2);
    EXPECT_EQ(h->screenNo(), r.screen);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(CaveTest, Screen710LeadsByTheProgress) {
  // 123 decides first: without it the way leads to 720 even with 86 and 124 set. With it, 790 is
  // the default, 86 changes that to 915, and 86 with 124 to 900.
  const struct {
    std::vector<int> events;
    bool locked;
    int screen;
  } rows[] = {{{}, false, 720},    {{86, 124}, false, 720}, {{123}, false, 790},
              {{123, 86}, false, 915}, {{123, 86, 124}, false, 900}, {{123}, true, 710}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    RebuildWith(r.events);
    Enter(710);
    h->Advance(1);
    auto* hotspot =
        h->Find("PanelWall/PanelWallCanvas/Screen710/ScreenButton720")->GetComponent<Q47Screen710ScreenButton720>();
    // The lock is static, so it is held only around the direct call and released before the frames
    // run. A move that was merely postponed by the lock would then still show.
    App::onMoveLock = r.locked;
    hotspot->OnScreenButton();
    App::onMoveLock = false;
    h->Frames(2);
    // The screens beyond the pit and the door belong to other parts of the cave.
    const std::string name = "Screen/Screen" + std::to_string(r.screen);
    EXPECT_TRUE(h->screenNo() == r.screen || h->LogContains("no screen template '" + name + "'"));
    // The check above also accepts a log line about an absent template; the locked row must really
    // stay at 710.
    if (r.locked) {
      EXPECT_EQ(h->screenNo(), 710);
    }
  }
}

// The three scenes on their timelines, from the message that starts each.
TEST_F(CaveTest, TheScenesEndOnTheirScreensOnTime) {
  Rebuild({49});
  Enter(556);
  EXPECT_TRUE(h->event(55));
  // Each moment in these scenes is bracketed by a check just before and one just after: 1.95 s and
  // 2.05 s here, for a move at 2 s. Changing one step shifts all later checks of the same scene.
  h->Advance(1.95);
  EXPECT_EQ(h->screenNo(), 556);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 557);
  EXPECT_EQ(State("CharaMimic"), "idleMimic");  // woken: its change has played

  // The sleep shot: the spirit leaves and the hammer shows as the view moves to 559 at 6.3 s;
  // the mimic falls asleep 3 s later, and 559 goes on to the mimic's room.
  Rebuild({49, 55, 56});
  Rebuild({49, 55});  // the mimic awake, the spirit beside it, as when the close-up set 56
  // Set only after the rebuild: given to Rebuild(), 56 would lay the mimic out already asleep and
  // the spirit gone, and the scene would have nothing left to change.
  App::eventInfo[56] = true;
  Enter(558);
  h->Advance(6.2);
  EXPECT_EQ(h->screenNo(), 558);
  EXPECT_EQ(LiveWithTag("CharaYoseiDokutsu").size(), 1u);
  h->Advance(0.15);
  EXPECT_EQ(h->screenNo(), 559);
  EXPECT_TRUE(LiveWithTag("CharaYoseiDokutsu").empty());
  EXPECT_TRUE(Shown("q47_get_item_hammer"));
  EXPECT_TRUE(LiveWithTag("EffSleep").empty());
  // Counted from the start of the scene, this is 9.25 s and the next step 9.4 s, around the 9.3 s
  // at which the mimic falls asleep.
  h->Advance(2.9);
  EXPECT_TRUE(LiveWithTag("EffSleep").empty());
  h->Advance(0.15);
  EXPECT_EQ(LiveWithTag("EffSleep").size(), 1u);
  EXPECT_EQ(State("CharaMimic"), "sleep");
  EXPECT_TRUE(At(Chara("CharaMimic"), {53, -0.469f, 48.511f}));
  h->Advance(0.5);
  EXPECT_EQ(h->screenNo(), 555);
  EXPECT_FALSE(h->IsShown(test::kCinema));

  // The ladder: lowered at 5.33 s, the view at 719 at 6.33 s.
  Rebuild({61, 63});
  Rebuild({61});
  App::eventInfo[63] = true;
  Enter(716);
  h->Advance(5.25);
  EXPECT_TRUE(Shown("q47_nawa_bashigo"));
  // The target goes before the ladder does: at 5.25 s it is already hidden while the rolled-up
  // ladder still shows.
  EXPECT_FALSE(Shown("q47_nawa_bashigo_mato"));
  h->Advance(0.1);
  EXPECT_FALSE(Shown("q47_nawa_bashigo"));
  EXPECT_TRUE(Shown("q47_nawa_bashigo_orita"));
  h->Advance(0.9);
  EXPECT_EQ(h->screenNo(), 716);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 719);

  // The stair water runs off in 4 s.
  Rebuild({59, 60});
  Rebuild({59});
  Enter(642);
  h->Advance(3.9);
  EXPECT_TRUE(Shown("q47_dokutsu_kaidan_water"));
  EXPECT_EQ(h->screenNo(), 642);
  h->Advance(0.2);
  EXPECT_FALSE(Shown("q47_dokutsu_kaidan_water"));
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 650);
  // The run-off lowers the water by 0.41, from -0.2 to -0.61, and the hidden piece keeps that
  // height; the next start of play has to put it back.
  EXPECT_TRUE(At(Piece("q47_dokutsu_kaidan_water"), {31.67f, -0.61f, 46.7682f}));
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The help picture shows until the mimic sleeps; the spirit's bubble zooms in and out, and a
// second zoom either way does nothing.
TEST_F(CaveTest, TheHelpPictureAndTheSpiritsBubble) {
  Rebuild({49, 55});
  Enter(557);
  const std::string screen = "PanelWall/PanelWallCanvas/Screen557/";
  EXPECT_TRUE(h->IsShown(screen + "Help/HelpImage"));
  auto* bubble = h->Find(screen + "Fukidashi/FukidashiImage");
  // Reads the size anew at each call, so the same lambda serves before and after each zoom.
  const auto size = [&] { return bubble->GetComponent<engine::RectTransform>()->size(); };
  EXPECT_EQ(size(), glm::vec2(420, 420));
  EXPECT_FALSE(h->IsShown(screen + "Fukidashi/ShukushoButton"));
  ASSERT_TRUE(h->Tap(screen + "Fukidashi/KakudaiButton").fired);
  EXPECT_EQ(size(), glm::vec2(700, 700));
  EXPECT_TRUE(At(bubble, {0, 44, 0}));
  EXPECT_FALSE(h->IsShown(screen + "Fukidashi/KakudaiButton"));
  ASSERT_TRUE(h->Tap(screen + "Fukidashi/ShukushoButton").fired);
  EXPECT_EQ(size(), glm::vec2(420, 420));
  EXPECT_TRUE(At(bubble, {-92, 180, 0}));
  auto* closeUp = h->Find(screen + "Fukidashi")->GetComponent<Q47ShikakeDokutsuYoseiFukidashiScreen>();
  // Called directly, because the shrink button is not shown while the bubble is small and so
  // cannot be tapped.
  closeUp->OnShukushoButton();
  EXPECT_FALSE(closeUp->m_OnZoom);
  EXPECT_EQ(size(), glm::vec2(420, 420));

  Rebuild({49, 55, 56});
  Enter(555);
  Enter(557);
  EXPECT_FALSE(h->IsShown(screen + "Help/HelpImage"));
}

}  // namespace
}  // namespace game
