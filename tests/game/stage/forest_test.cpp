// The forest's first stretch: the thickets, the ghost tree and the spirit as each start of play
// rebuilds them from the progress; the cuts and the shot on their timelines; the ghost tree's
// close-up with every selection and load of the slingshot; the help picture and the bubble.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/stage/forest.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::At;
using test::Turned;

constexpr const char* kMori = "RoomController/ShikakeObj/ShikakeMori";

// The tests drive the stage from outside: they rebuild play from a set of events, enter a screen,
// send a message or tap, then advance the clock and look at the live objects, the sounds and the
// current screen. The helpers keep those looks short.
class ForestTest : public test::StageTest {
 protected:
  // Without a child name this gives the gimmick itself. Inactive children are found too, so a
  // thicket that is switched off can still be asked for its activeSelf.
  engine::Object* Mori(const std::string& child = "") const {
    return h->Find(std::string(kMori) + (child.empty() ? "" : "/" + child));
  }
  // Sends straight to the gimmick's object; true means the message was delivered, and says nothing
  // of what it did.
  bool SendMori(const char* message) { return h->world().Send(Mori(), message) == engine::SendResult::Delivered; }
  // A missing character or animator gives an empty string, so a state check then fails as a plain
  // mismatch instead of dereferencing null.
  std::string State(const char* tag) const {
    engine::Object* o = Chara(tag);
    auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->currentState() : "";
  }
  // The count includes earlier plays, so the looping tests read it first and compare the
  // difference.
  int Plays(const char* clip) const { return audio().CountPlays(clip); }
};

TEST_F(ForestTest, EachStartOfPlayRebuildsTheThicketsTheTreeAndTheSpirit) {
  // Event 29 swaps the first thicket for the second, 30 removes the second, and 41 removes the
  // tree, the spirit and its shadow. With {29} alone, for example, the first is inactive, the
  // second active, and both characters stand.
  const struct {
    std::vector<int> events;
    bool first, second, characters;
  } rows[] = {{{}, true, false, true}, {{29}, false, true, true}, {{29, 30}, false, false, true},
              {{29, 30, 41}, false, false, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    // Each row runs twice so that the second pass meets what the first one left behind.
    for (int twice = 0; twice < 2; ++twice) {
      std::vector<int> events = r.events;
      // The events are written by hand after an empty Rebuild, so the SetRoom message is what must
      // apply them.
      Rebuild({});
      for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
      ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
      h->Frames(1);
      EXPECT_EQ(Mori("q47_mori_ibara1")->activeSelf(), r.first);
      EXPECT_EQ(Mori("q47_mori_ibara2")->activeSelf(), r.second);
      // The number of live objects is compared, not just their presence: a rebuild that added a
      // second tree beside the old one would give 2 and fail.
      EXPECT_EQ(LiveWithTag("CharaObakeTree").size(), r.characters ? 1u : 0u);
      EXPECT_EQ(LiveWithTag("CharaMoriYosei").size(), r.characters ? 1u : 0u);
      EXPECT_EQ(Live("MoriYoseiShadow") != nullptr, r.characters);
    }
    // The last row has no characters, and the pose checks below would dereference null.
    if (!r.characters) continue;
    engine::Object* tree = Chara("CharaObakeTree");
    EXPECT_TRUE(At(tree, {89.46f, 0.25f, -2.17f}));
    EXPECT_TRUE(Turned(tree, {0, -100, 0}));
    EXPECT_FLOAT_EQ(tree->transform().localScale().y, 1.4f);
    EXPECT_EQ(State("CharaObakeTree"), "idle");
    engine::Object* spirit = Chara("CharaMoriYosei");
    EXPECT_TRUE(At(spirit, {83.345f, 0.238f, -3.023f}));
    EXPECT_TRUE(Turned(spirit, {0, -91.4f, 0}));
    EXPECT_EQ(State("CharaMoriYosei"), "taoreta");
    EXPECT_FALSE(spirit->Find("q47_mori_yosei_kami1")->activeSelf());
    EXPECT_TRUE(spirit->Find("q47_mori_yosei_kami2")->activeSelf());
    EXPECT_FALSE(spirit->Find("q47_mori_yosei_kami3")->activeSelf());
    EXPECT_TRUE(At(Live("MoriYoseiShadow"), {83.119f, 0.217f, -3.025f}));
    EXPECT_TRUE(Turned(Live("MoriYoseiShadow"), {0, -110.2f, 0}));
  }
  // front() is evaluated only when the expectation fails, which means the list has an entry.
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Each cut: cinema, the slash where the thorns are, its sound, the thickets changed at once,
// and 0.5 s later the menu back and the screen after it.
TEST_F(ForestTest, ACutSlashesAndMovesOnHalfASecondLater) {
  const struct {
    const char* message;
    bool first, second;
    int screen;
  } cuts[] = {{"KaruIbara1", false, true, 302}, {"KaruIbara2", false, false, 303}};
  // One rebuild serves both cuts, so the second starts from what the first left: the second
  // thicket active, and screen 302.
  Rebuild({});
  Enter(301);
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.message);
    const int sounds = Plays("se_kusakari");
    ASSERT_TRUE(SendMori(c.message));
    h->Frames(1);
    EXPECT_TRUE(h->IsShown(test::kCinema));
    EXPECT_EQ(Plays("se_kusakari"), sounds + 1);
    EXPECT_TRUE(At(Live("EffSlash"), {75.799f, 2.17f, -34.07f}));
    EXPECT_EQ(Mori("q47_mori_ibara1")->activeSelf(), c.first);
    EXPECT_EQ(Mori("q47_mori_ibara2")->activeSelf(), c.second);
    // The two advances bracket the half second: after about 0.45 s the screen must not have
    // changed yet, after about 0.55 s it must have.
    h->Advance(0.45);
    EXPECT_NE(h->screenNo(), c.screen);
    h->Advance(0.1);
    EXPECT_EQ(h->screenNo(), c.screen);
    h->Frames(2);
    EXPECT_FALSE(h->IsShown(test::kCinema));
  }
}

// The shot: the slingshot aims at 0.5 s, shoots at 2.5 s, the fireball hits at 3.3 s and the tree
// burns away; the spirit goes with it and 322 follows at 5.3 s.
TEST_F(ForestTest, TheShotBurnsTheTreeAndEndsOn322) {
  // Both thickets are cut and the tree is not yet burned. Entering 321 is enough to start the
  // timeline; no further message is sent.
  Rebuild({29, 30});
  Enter(321);
  EXPECT_TRUE(h->IsShown(test::kCinema));
  // Each look comes shortly after a step is due. The advances add up to 0.55, 2.55, 3.35, 4.95 and
  // 5.35 s, against steps at 0.5, 2.5, 3.3 and 5.3 s.
  h->Advance(0.55);
  engine::Object* prop = Live("Pachinko");
  ASSERT_NE(prop, nullptr);
  EXPECT_TRUE(At(prop, {84.983f, 1.368f, -3.746f}));
  EXPECT_TRUE(Turned(prop, {0, 68.9f, 0}));
  EXPECT_EQ(prop->GetComponent<engine::Animator>()->currentState(), "kamaeru");
  EXPECT_TRUE(At(Live("HiNoTama"), {84.6524f, 1.646f, -3.8745f}));
  h->Advance(2.0);
  // At 2.55 s the shot is under way: the fireball still exists and nothing has been hit.
  EXPECT_NE(Live("HiNoTama"), nullptr);
  EXPECT_EQ(Live("EffHitObakeTree"), nullptr);
  h->Advance(0.8);
  EXPECT_EQ(Live("HiNoTama"), nullptr);
  EXPECT_TRUE(At(Live("EffHitObakeTree"), {88.2f, 1.708f, -2.469f}));
  EXPECT_EQ(Plays("se_hit_fire"), 1);
  EXPECT_EQ(State("CharaObakeTree"), "moeru");
  h->Advance(1.6);
  // By 4.95 s the tree is gone while the spirit still stands on 321; the spirit and its shadow are
  // gone once 322 is reached.
  EXPECT_EQ(Chara("CharaObakeTree"), nullptr);
  EXPECT_TRUE(At(Live("EffDeathObakeTree"), {89.46f, 1.292f, -2.17f}));
  EXPECT_TRUE(Turned(Live("EffDeathObakeTree"), {90, 0, 0}));
  EXPECT_NE(Chara("CharaMoriYosei"), nullptr);
  EXPECT_EQ(h->screenNo(), 321);
  h->Advance(0.4);
  EXPECT_EQ(h->screenNo(), 322);
  EXPECT_EQ(Chara("CharaMoriYosei"), nullptr);
  EXPECT_EQ(Live("MoriYoseiShadow"), nullptr);
  h->Frames(2);
  EXPECT_FALSE(h->IsShown(test::kCinema));
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Only the slingshot selected and loaded with fire burns the tree; every other tap makes it
// strike out, with its sound, and the close-up takes no tap for a second.
TEST_F(ForestTest, OnlyTheSelectedFireLoadedSlingshotBurnsTheTree) {
  for (bool selected : {false, true}) {
    for (int load = 0; load <= 3; ++load) {
      SCOPED_TRACE(std::string(selected ? "selected" : "not selected") + ", load " + std::to_string(load));
      // Items and events are set up anew for each of the eight cases, because the burning case
      // ends with item 15 deleted and event 41 set.
      Play();
      Hold(22);
      Hold(15);
      Rebuild({29, 30});
      App::pachinkoTama = load;
      if (selected) {
        ASSERT_TRUE(Select(22));
      }
      Enter(320);
      h->Advance(1);
      // Clearing the counters just before the tap makes unsavedWrites below speak for this tap
      // alone: zero means whatever it wrote was also saved.
      store().ResetCounters();
      const int attacks = Plays("se_obake_attack");
      ASSERT_TRUE(TapOnScreen("ObakeTree"));
      h->Frames(1);
      if (selected && load == Const::PachinkoTama::FIRE) {
        EXPECT_TRUE(h->event(41));
        EXPECT_EQ(App::GetItemInfo(15), Const::ItemInfo::DELETE_ITEM);
        // The shot uses up item 15 and the load, but the slingshot stays held and selected, with
        // its cell picture back to the unloaded one.
        EXPECT_EQ(App::GetItemInfo(22), Const::ItemInfo::SELECT_ITEM);
        EXPECT_EQ(App::pachinkoTama, 0);
        EXPECT_EQ(store().GetInt("PachinkoTama"), 0);
        EXPECT_EQ(store().unsavedWrites(), 0);
        EXPECT_EQ(Live(std::string(test::kCells) + "/ItemCell22/ItemImage")->GetComponent<engine::Image>()->sprite().name,
                  "Stage/pachinko_cell");
        EXPECT_EQ(h->screenNo(), 321);
        EXPECT_EQ(Plays("se_obake_attack"), attacks);
        continue;
      }
      EXPECT_FALSE(h->event(41));
      // A failed tap costs nothing: the load stays as it was.
      EXPECT_EQ(App::pachinkoTama, load);
      EXPECT_EQ(Plays("se_obake_attack"), attacks + 1);
      EXPECT_EQ(State("CharaObakeTree"), "attack");
      h->Advance(0.9);
      // This tap is delivered but ignored, as the wait from the first one still runs. It must not
      // restart that wait, or the tap 0.15 s later, about 1.05 s after the first, would be ignored
      // too.
      ASSERT_TRUE(TapOnScreen("ObakeTree"));
      EXPECT_EQ(Plays("se_obake_attack"), attacks + 1);
      h->Advance(0.15);
      ASSERT_TRUE(TapOnScreen("ObakeTree"));
      EXPECT_EQ(Plays("se_obake_attack"), attacks + 2);
      EXPECT_EQ(h->screenNo(), 320);
    }
  }
}

// Without a tree the attack is logged and the close-up still takes taps a second later.
TEST_F(ForestTest, WithoutTheTreeTheCloseUpStillFrees) {
  Rebuild({29, 30});
  Enter(320);
  h->Advance(1);
  ASSERT_TRUE(SendMori("DeleteCharaObakeTree"));
  h->Frames(1);
  ASSERT_TRUE(TapOnScreen("ObakeTree"));
  EXPECT_FALSE(h->LogLines("CharaObakeTree").empty());
  auto* closeUp = h->Find("PanelWall/PanelWallCanvas/Screen320/ObakeTree")->GetComponent<Q47ShikakeObakeTreeScreen>();
  // The flag is true while the close-up refuses taps. It must clear by time alone, since there is
  // no tree whose animation could end the wait.
  EXPECT_TRUE(closeUp->m_OnButton);
  h->Advance(1.05);
  EXPECT_FALSE(closeUp->m_OnButton);
}

TEST_F(ForestTest, TheHelpPictureShowsUntilTheTreeHasBurned) {
  for (bool burned : {false, true}) {
    // Both arms spell out the list type because a bare braced list cannot be an operand of the
    // conditional operator.
    Rebuild(burned ? std::initializer_list<int>{41} : std::initializer_list<int>{});
    Enter(323);
    EXPECT_EQ(h->IsShown("PanelWall/PanelWallCanvas/Screen323/Help/HelpImage"), !burned);
  }
}

// The bubble is small at first; enlarge and shrink toggle it, each only from the other size.
TEST_F(ForestTest, TheBubbleTogglesBetweenItsTwoSizes) {
  Enter(324);
  const std::string root = "PanelWall/PanelWallCanvas/Screen324/Fukidashi";
  engine::Object* bubble = h->Find(root + "/FukidashiImage");
  // Checks one whole look at once: the square size, the position, and that only the button leading
  // to the other size is shown.
  const auto looks = [&](float size, glm::vec3 position, bool large) {
    EXPECT_FLOAT_EQ(bubble->GetComponent<engine::RectTransform>()->size().x, size);
    EXPECT_FLOAT_EQ(bubble->GetComponent<engine::RectTransform>()->size().y, size);
    EXPECT_TRUE(At(bubble, position));
    EXPECT_EQ(h->IsShown(root + "/KakudaiButton"), !large);
    EXPECT_EQ(h->IsShown(root + "/ShukushoButton"), large);
  };
  looks(420, {-92, 180, 0}, false);
  ASSERT_TRUE(h->Tap(root + "/KakudaiButton").fired);
  looks(700, {0, 44, 0}, true);
  // The enlarge button is hidden now, so its handler is called by message. It is delivered and
  // must leave the large look unchanged; the shrink handler gets the same check below at the small
  // size.
  ASSERT_EQ(h->world().Send(h->Find(root), "OnKakudaiButton"), engine::SendResult::Delivered);
  looks(700, {0, 44, 0}, true);
  ASSERT_TRUE(h->Tap(root + "/ShukushoButton").fired);
  looks(420, {-92, 180, 0}, false);
  ASSERT_EQ(h->world().Send(h->Find(root), "OnShukushoButton"), engine::SendResult::Delivered);
  looks(420, {-92, 180, 0}, false);
}

}  // namespace
}  // namespace game
