// The room panel's glass, the pot's jewel, the cat ornament and the waterway: each rebuilt from
// the progress at a start of play, and their scenes on their timelines; the number box's wheels
// kept across visits until the game view is entered again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/render/render.hpp"
#include "tests/game/stage/cave_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;

constexpr const char* kPanel = "ShikakeDokutsuHeyaJunban";
constexpr const char* kPot = "ShikakeDokutsuTsubo";
constexpr const char* kCat = "ShikakeNekoOkimono";
constexpr const char* kWater = "ShikakeSuiro";

class CaveGimmickTest : public test::CaveDepthsTest {
 protected:
  std::string In(const char* gimmick, const char* child) const { return std::string(gimmick) + "/" + child; }
  engine::Animator* Pendant() const { return Gimmick(In(kCat, "q47_neko_pendant"))->GetComponent<engine::Animator>(); }
  float Eyelids() const {
    return Gimmick(In(kCat, "q47_neko_mabuta"))->GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0);
  }
  engine::SoundPlayer* WaterPlayer() const { return Gimmick(kWater)->GetComponent<engine::SoundPlayer>(); }
  bool Pouring() const { return Live("EffSosoguWater") != nullptr; }
};

// The glass panels stand at their heights until event 76 hides them; opening slides them apart
// with the glass sound and shows what is behind at 0.8 s. The buttons show as one group.
TEST_F(CaveGimmickTest, TheGlassPanelsByTheProgressAndTheirOpening) {
  Rebuild();
  const float upper = Y(In(kPanel, "q47_dokutsu_heya_hiraki_ue"));
  const float lower = Y(In(kPanel, "q47_dokutsu_heya_hiraki_shita"));
  Rebuild({76});
  EXPECT_FALSE(Shown(In(kPanel, "q47_dokutsu_heya_hiraki_ue")));
  EXPECT_FALSE(Shown(In(kPanel, "q47_dokutsu_heya_hiraki_shita")));
  EXPECT_TRUE(Shown(In(kPanel, "q47_dokutsu_heya_shikake_junban_buttonGRP")));
  EXPECT_FALSE(Shown(In(kPanel, "q47_dokutsu_heya_shikake_junban_button")));
  Rebuild();
  EXPECT_TRUE(Shown(In(kPanel, "q47_dokutsu_heya_hiraki_ue")));
  EXPECT_NEAR(Y(In(kPanel, "q47_dokutsu_heya_hiraki_ue")), upper, 1e-4f);
  EXPECT_NEAR(Y(In(kPanel, "q47_dokutsu_heya_hiraki_shita")), lower, 1e-4f);
  Mark();
  ASSERT_TRUE(SendGimmick(kPanel, "OpenHiraki"));
  RunTo(0.78);
  EXPECT_TRUE(Shown(In(kPanel, "q47_dokutsu_heya_hiraki_ue")));
  RunTo(0.82);
  EXPECT_FALSE(Shown(In(kPanel, "q47_dokutsu_heya_hiraki_ue")));
  EXPECT_FALSE(Shown(In(kPanel, "q47_dokutsu_heya_hiraki_shita")));
  EXPECT_NEAR(Y(In(kPanel, "q47_dokutsu_heya_hiraki_ue")), 7.305f, 1e-4f);
  EXPECT_NEAR(Y(In(kPanel, "q47_dokutsu_heya_hiraki_shita")), 6.662f, 1e-4f);
  EXPECT_TRUE(Once("PlayOpenGlassSound", 0));
  EXPECT_TRUE(Once("OnScreenButton", 0.8, 743));
}

// The circular button by 99; the jewel risen while 101 is set and 102 is not; its rise.
TEST_F(CaveGimmickTest, ThePotsButtonAndJewelByTheProgressAndTheJewelsRise) {
  Rebuild();
  const float rest = Y(In(kPot, "q47_get_item_jewel3"));
  const struct {
    std::initializer_list<int> events;
    bool button, jewel;
  } rows[] = {{{}, false, false}, {{99}, true, false}, {{99, 101}, true, true}, {{99, 101, 102}, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(r.events)));
    Rebuild(r.events);
    EXPECT_EQ(Shown(In(kPot, "q47_set_item_maru_button")), r.button);
    EXPECT_EQ(Shown(In(kPot, "q47_get_item_jewel3")), r.jewel);
    EXPECT_NEAR(Y(In(kPot, "q47_get_item_jewel3")), r.jewel ? 2.85f : rest, 1e-4f);
    EXPECT_TRUE(Shown(In(kPot, "q47_dokutsu_tsubo_buttonGRP")));
  }
  Rebuild({99, 101});
  Rebuild({99});
  Mark();
  ASSERT_TRUE(SendGimmick(kPot, "DetekuruGetItemJewel3"));
  EXPECT_TRUE(Shown(In(kPot, "q47_get_item_jewel3")));
  RunTo(1.1);
  EXPECT_NEAR(Y(In(kPot, "q47_get_item_jewel3")), 2.85f, 1e-4f);
  EXPECT_TRUE(Once("PlayHimawariSound", 0));
  EXPECT_TRUE(Once("OnScreenButton", 1.0, 823));
}

// The pendant's side and the eyes by 95 and 96; the pendant's turn holds the cinema mode for
// exactly 1 s; the eyes open over 1 s, and 847 follows at 1 s.
TEST_F(CaveGimmickTest, TheCatsPendantAndEyes) {
  const struct {
    std::initializer_list<int> events;
    const char* side;
    float eyes;
  } rows[] = {{{}, "ura", 0}, {{95}, "omote", 0}, {{95, 96}, "omote", 100}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.side);
    Rebuild(r.events);
    EXPECT_EQ(Pendant()->currentState(), r.side);
    EXPECT_NEAR(Eyelids(), r.eyes, 1e-3f);
  }
  Rebuild();
  Mark();
  ASSERT_TRUE(SendGimmick(kCat, "KaitenPendant"));
  EXPECT_TRUE(h->event(95));
  RunTo(0.98);
  EXPECT_TRUE(h->IsShown(test::kCinema));
  RunTo(1.1);
  EXPECT_FALSE(h->IsShown(test::kCinema));
  RunTo(2.5);
  EXPECT_EQ(Pendant()->currentState(), "omote");
  EXPECT_TRUE(Once("StartCinema", 0));
  EXPECT_TRUE(Once("PlayTurnPendantSound", 0));
  EXPECT_TRUE(Once("EndCinema", 1.0));
  Mark();
  ASSERT_TRUE(SendGimmick(kCat, "OpenNekoEye"));
  RunTo(0.5);
  EXPECT_GT(Eyelids(), 0.0f);
  EXPECT_LT(Eyelids(), 100.0f);
  RunTo(1.1);
  EXPECT_NEAR(Eyelids(), 100.0f, 1e-3f);
  EXPECT_TRUE(Once("OnScreenButton", 1.0, 847));
}

// The crank: 524 at 2 s with its sound stopped, the pouring and the water's sound at 3 s, 525 at
// 6 s, the handle and axle turned three times round by 5 s; the filling: the water and jewel up
// by 3 s, the sound stopped then, 526 at 4 s. With the sound off nothing plays and the times stay.
TEST_F(CaveGimmickTest, TheWaterwaysCrankAndFillingOnTheirTimelines) {
  for (const int sound : {Const::Sound::SOUND_ON, Const::Sound::SOUND_OFF}) {
    SCOPED_TRACE(sound);
    App::soundOn = sound;
    const bool on = sound == Const::Sound::SOUND_ON;
    Rebuild({93});
    audio().ClearSoundLog();
    Mark();
    ASSERT_TRUE(SendGimmick(kWater, "KaitenCrankHandle"));
    EXPECT_TRUE(h->event(82));
    RunTo(1.9);
    EXPECT_EQ(WaterPlayer()->isPlaying(), on);
    EXPECT_FALSE(test::Turned(Gimmick(In(kWater, "q47_set_item_crank_handle")), {0, 0, 0}));
    RunTo(2.1);
    EXPECT_FALSE(WaterPlayer()->isPlaying());
    RunTo(2.5);  // halfway, three quarters of the 1080 degrees eased in: 810, a quarter turn on
    EXPECT_TRUE(test::Turned(Gimmick(In(kWater, "q47_set_item_crank_handle")), {90, 0, 0}));
    EXPECT_TRUE(test::Turned(Gimmick(In(kWater, "q47_suiro_jiku")), {90, 0, 0}));
    RunTo(2.95);
    EXPECT_FALSE(Pouring());
    RunTo(3.1);
    EXPECT_TRUE(Pouring());
    EXPECT_EQ(WaterPlayer()->isPlaying(), on);
    RunTo(5.1);
    EXPECT_TRUE(test::Turned(Gimmick(In(kWater, "q47_set_item_crank_handle")), {0, 0, 0}));
    EXPECT_TRUE(test::Turned(Gimmick(In(kWater, "q47_suiro_jiku")), {0, 0, 0}));
    RunTo(6.1);
    EXPECT_TRUE(Once("OnScreenButton", 2.0, 524));
    EXPECT_TRUE(Once("OnScreenButton", 6.0, 525));
    EXPECT_EQ(audio().CountPlays("se_crank_handle"), on ? 1 : 0);
    EXPECT_EQ(audio().CountPlays("se_water"), on ? 1 : 0);
    // 525 runs the filling itself; here it runs from a fresh start of play, timed from its call.
    Rebuild({93});
    Mark();
    ASSERT_TRUE(SendGimmick(kWater, "TamaruSuiroWater"));
    EXPECT_TRUE(Shown(In(kWater, "q47_get_item_jewel1")));
    RunTo(3.05);
    EXPECT_NEAR(Y(In(kWater, "q47_suiro_water")), 0.48f, 1e-4f);
    EXPECT_NEAR(Y(In(kWater, "q47_get_item_jewel1")), 0.557f, 1e-4f);
    EXPECT_FALSE(WaterPlayer()->isPlaying());
    RunTo(4.1);
    EXPECT_TRUE(Once("OnScreenButton", 4.0, 526));
  }
}

// The handle by 93, the water and jewel by 82 and 94; a start of play in the middle of the
// scene ends its pouring and its sound.
TEST_F(CaveGimmickTest, TheWaterwayByTheProgress) {
  Rebuild();
  const float water = Y(In(kWater, "q47_suiro_water"));
  const float jewel = Y(In(kWater, "q47_get_item_jewel1"));
  ASSERT_TRUE(SendGimmick(kWater, "KaitenCrankHandle"));
  h->Advance(3.5);
  ASSERT_TRUE(Pouring());
  const struct {
    std::initializer_list<int> events;
    bool handle, filled, jewelShown;
  } rows[] = {{{}, false, false, false}, {{93}, true, false, false}, {{93, 82}, true, true, true},
              {{93, 82, 94}, true, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(r.events)));
    Rebuild(r.events);
    EXPECT_FALSE(Pouring());
    EXPECT_FALSE(WaterPlayer()->isPlaying());
    EXPECT_EQ(Shown(In(kWater, "q47_set_item_crank_handle")), r.handle);
    EXPECT_NEAR(Y(In(kWater, "q47_suiro_water")), r.filled ? 0.48f : water, 1e-4f);
    EXPECT_NEAR(Y(In(kWater, "q47_get_item_jewel1")), r.filled ? 0.557f : jewel, 1e-4f);
    EXPECT_EQ(Shown(In(kWater, "q47_get_item_jewel1")), r.jewelShown);
  }
  Mark();
  h->Advance(4.0);
  EXPECT_TRUE(Times("OnScreenButton").empty());  // the scene ended with the rebuild
}

// The number box's wheels stay as left across visits; entering the game view again starts them
// at 0.
TEST_F(CaveGimmickTest, TheNumberBoxKeepsItsWheelsUntilTheGameIsEnteredAgain) {
  Rebuild();
  Enter(511);
  h->Advance(1.0);
  const std::string unit = "UnitShikake/GrpButtonObj/Button";
  for (int wheel : {1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 4}) ASSERT_TRUE(TapOnScreen(unit + std::to_string(wheel)));
  EXPECT_EQ(App::shikakePass["DokutsuSuji4"], "3071");
  Enter(510);
  Enter(511);
  EXPECT_EQ(h->Find("PanelWall/PanelWallCanvas/Screen511/UnitShikake/GrpTextObj/Text3")->GetComponent<engine::Text>()->text(),
            "7");
  ASSERT_TRUE(h->Send("UIController", "DispTitle"));
  h->Frames(1);
  ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
  h->Frames(1);
  EXPECT_FALSE(App::shikakePass.contains("DokutsuSuji4"));
  Enter(511);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(h->Find("PanelWall/PanelWallCanvas/Screen511/UnitShikake/GrpTextObj/Text" + std::to_string(k))
                  ->GetComponent<engine::Text>()
                  ->text(),
              "0");
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class CaveInnerLidTest : public test::CaveDepthsTest {
 protected:
  static constexpr const char* kLid = "ShikakeDokutsu/q47_dokutsu_shikake_suji_box_uchi_futa";
  void SetUp() override {
    CaveDepthsTest::SetUp();
    if (Gimmick(kLid) == nullptr) GTEST_SKIP() << "the cave controller and its lid come with the cave's entrance";
    Rebuild({91});
    rest = Y(kLid);
    Enter(513);
    Enter(514);
  }
  bool TapLid() { return TapOnScreen("Lid"); }

  float rest = 0;
};

// The first tap lifts the lid over 0.3 s, taps meanwhile are ignored, the next tap gives item 40
// once; a later visit finds the lid down and lifts it again without a second item.
TEST_F(CaveInnerLidTest, TheLidLiftsThenGivesItsItemOnce) {
  Mark();
  ASSERT_TRUE(TapLid());
  RunTo(0.1);
  ASSERT_TRUE(TapLid());
  RunTo(0.35);
  EXPECT_NEAR(Y(kLid), 1.2f, 1e-4f);
  EXPECT_FALSE(h->event(98));
  ASSERT_TRUE(TapLid());
  EXPECT_TRUE(h->event(98));
  EXPECT_EQ(h->item(40), Const::ItemInfo::GET_ITEM);
  ASSERT_TRUE(TapLid());
  h->Frames(1);
  EXPECT_EQ(Times("PlayOpenBoxSound").size(), 1u);
  EXPECT_EQ(Times("GetItem", 40).size(), 1u);
  ASSERT_TRUE(h->Tap(std::string(test::kCameraBoard) + "/CloseButton/Image").fired);
  h->Advance(0.3);
  Enter(513);
  EXPECT_NEAR(Y(kLid), rest, 1e-4f);
  Enter(514);
  Mark();
  ASSERT_TRUE(TapLid());
  RunTo(0.35);
  EXPECT_NEAR(Y(kLid), 1.2f, 1e-4f);
  ASSERT_TRUE(TapLid());
  h->Frames(1);
  EXPECT_TRUE(Times("GetItem").empty());
}

// Leaving during the lift sets the lid down for good: the lift does not carry on after it.
TEST_F(CaveInnerLidTest, LeavingDuringTheLiftLeavesTheLidDown) {
  ASSERT_TRUE(TapLid());
  h->Advance(0.1);
  Enter(513);
  h->Advance(0.5);
  EXPECT_NEAR(Y(kLid), rest, 1e-4f);
}

}  // namespace
}  // namespace game
