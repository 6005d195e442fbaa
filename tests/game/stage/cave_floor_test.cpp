// The cracked floor: the first fall and the later ones on their timelines, under the cinema cover
// of their screens; a fall does not start over a running one; the floor, lid and lever as each
// start of play rebuilds them; the lever's pull and the lid coming down.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.hpp"
#include "tests/game/stage/cave_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;

constexpr const char* kFloor = "ShikakeDokutsuHibi";
constexpr const char* kFade = "CanvasUI/FadeUICanvas/FadeImage";
constexpr const char* kFailed = "CanvasUI/FadeUICanvas/FailedImage";
constexpr const char* kMenu = "CanvasUI/GameUIObj/GameUICanvas/MenuObj/MenuButton";
constexpr const char* kBack = "CanvasUI/GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/BackButton";
constexpr int kFallOrder[] = {1, 3, 4, 2};  // pieces, by name

class CaveFloorTest : public test::CaveDepthsTest {
 protected:
  std::string Piece(int k) const { return std::string(kFloor) + "/q47_dokutsu_hibi" + std::to_string(k); }
  float FadeAlpha() const { return h->Find(kFade)->GetComponent<engine::Graphic>()->color().a; }
};

// The first fall: the sound, the four pieces falling 0.5 s apart in their order, the fall's
// screen at 2 s, black with the failure picture from 5 to 8 s, the start at 9 s and the fade
// layer gone at 10.5 s.
TEST_F(CaveFloorTest, TheFirstFallDropsThePiecesThenFadesToTheStart) {
  Rebuild();
  const float rest = Y(Piece(1));
  Mark();
  ASSERT_TRUE(SendGimmick(kFloor, "OtiruOtoshiAna"));
  EXPECT_TRUE(h->event(122));
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const std::string piece = Piece(kFallOrder[n]);
    RunTo(0.5 * n);
    EXPECT_NEAR(Y(piece), rest, 1e-3f);
    RunTo(0.5 * n + 0.1);
    EXPECT_LT(Y(piece), rest - 0.1f);
    if (n < 3) {
      EXPECT_NEAR(Y(Piece(kFallOrder[n + 1])), rest, 1e-3f);
    }
  }
  RunTo(1.95);
  EXPECT_TRUE(Times("OnScreenButton").empty());
  RunTo(2.1);
  EXPECT_TRUE(h->IsShown(kFade));
  RunTo(2.6);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Shown(Piece(k))) << k;
  RunTo(4.9);
  EXPECT_NEAR(FadeAlpha(), 1.0f, 1e-3f);
  EXPECT_FALSE(h->IsShown(kFailed));
  RunTo(5.1);
  EXPECT_TRUE(h->IsShown(kFailed));
  RunTo(7.9);
  EXPECT_TRUE(h->IsShown(kFailed));
  RunTo(8.1);
  EXPECT_FALSE(h->IsShown(kFailed));
  RunTo(10.4);
  EXPECT_TRUE(h->IsShown(kFade));
  RunTo(10.6);
  EXPECT_FALSE(h->IsShown(kFade));
  EXPECT_FALSE(h->IsShown("CanvasUI/FadeUICanvas"));
  EXPECT_TRUE(Once("PlayKuzureruIshiSound", 0));
  EXPECT_TRUE(Once("OnScreenButton", 2.0, 722));
  EXPECT_TRUE(Once("OnScreenButton", 9.0, 500));
}

// Later falls: no sound and no pieces; the fall's screen at once, the picture from 3 to 6 s and
// the start at 7 s. A fall sent while one runs is not started over it.
TEST_F(CaveFloorTest, ALaterFallFadesAtOnceAndASecondCallMeanwhileIsIgnored) {
  Rebuild({122});
  Mark();
  ASSERT_TRUE(SendGimmick(kFloor, "OtiruOtoshiAna"));
  h->Frames(1);
  RunTo(1.0);
  ASSERT_TRUE(SendGimmick(kFloor, "OtiruOtoshiAna"));
  RunTo(2.9);
  EXPECT_FALSE(h->IsShown(kFailed));
  RunTo(3.1);
  EXPECT_TRUE(h->IsShown(kFailed));
  RunTo(6.1);
  EXPECT_FALSE(h->IsShown(kFailed));
  RunTo(9.0);
  EXPECT_TRUE(Times("PlayKuzureruIshiSound").empty());
  EXPECT_TRUE(Once("OnScreenButton", 0.0, 722));
  EXPECT_TRUE(Once("OnScreenButton", 7.0, 500));
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Shown(Piece(k))) << k;
  // Once it has ended, the next fall runs again.
  RunTo(9.0);
  Mark();
  ASSERT_TRUE(SendGimmick(kFloor, "OtiruOtoshiAna"));
  h->Frames(1);
  EXPECT_TRUE(Once("OnScreenButton", 0.0, 722));
}

// Walking onto the floor starts the fall on a cinema screen: neither the menu nor a move is
// taken while it runs, until the cave's start gives the menu back; the fade layer itself takes
// no taps.
TEST_F(CaveFloorTest, TheFallRunsUnderTheCinemaCover) {
  Rebuild();
  Mark();
  Enter(720);
  for (double t : {0.5, 2.5, 5.5, 8.5}) {
    SCOPED_TRACE(t);
    RunTo(t);
    EXPECT_TRUE(h->IsShown(test::kCinema));
    EXPECT_FALSE(h->Tap(kMenu).fired);
    EXPECT_FALSE(h->Tap(kBack).fired);
  }
  EXPECT_EQ(Times("OnScreenButton", 722).size(), 1u);
  EXPECT_TRUE(h->event(122));
  // The cave's start gives the menu back.
  RunTo(9.3);
  EXPECT_EQ(h->screenNo(), 500);
  EXPECT_FALSE(h->IsShown(test::kCinema));
  EXPECT_FALSE(h->Find(kFade)->GetComponent<engine::Graphic>()->raycastTarget());
  EXPECT_FALSE(h->Find(kFailed)->GetComponent<engine::Graphic>()->raycastTarget());
}

// Each start of play rebuilds the floor, the lid and the lever from events 122 and 123.
TEST_F(CaveFloorTest, EachStartOfPlayRebuildsTheFloorTheLidAndTheLever) {
  Rebuild();
  const float rest = Y(Piece(1));
  const float lidRest = Y(std::string(kFloor) + "/q47_dokutsu_hibi_futa");
  ASSERT_TRUE(SendGimmick(kFloor, "OtiruOtoshiAna"));
  h->Advance(2.5);  // a piece halfway down, the fade begun
  const struct {
    std::initializer_list<int> events;
    bool pieces;
    float lid;
    float lever;
  } rows[] = {{{}, true, lidRest, 0}, {{122}, false, lidRest, 0}, {{123}, true, 3.52f, -60}, {{122, 123}, false, 3.52f, -60}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(row.events)));
    Rebuild(row.events);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(Shown(Piece(k)), row.pieces) << k;
      if (row.pieces) {
        EXPECT_NEAR(Y(Piece(k)), rest, 1e-3f) << k;
      }
    }
    EXPECT_NEAR(Y(std::string(kFloor) + "/q47_dokutsu_hibi_futa"), row.lid, 1e-3f);
    EXPECT_TRUE(test::Turned(Gimmick(std::string(kFloor) + "/q47_dokutsu_lever"), {row.lever, 0, 0}));
    EXPECT_FALSE(h->IsShown(kFade));
  }
  // The fall that ran ends with the rebuild.
  Mark();
  h->Advance(8.0);
  EXPECT_TRUE(Times("OnScreenButton").empty());
  ASSERT_TRUE(SendGimmick(kFloor, "OtiruOtoshiAna"));
  h->Frames(1);
  EXPECT_EQ(Times("OnScreenButton", 722).size(), 1u);
}

// The lever's close-up is reached only with item 28 selected; one pull uses the item up, holds
// the cinema mode and goes on to the lid's screen 1.3 s later; a second tap does nothing.
TEST_F(CaveFloorTest, TheLeverIsPulledOnceWithItsItem) {
  Rebuild();
  Hold(28);
  Enter(786);
  EXPECT_TRUE(TapOnScreen("ScreenButton787"));
  h->Frames(2);
  EXPECT_EQ(h->screenNo(), 786);  // nothing selected
  ASSERT_TRUE(Select(28));
  ASSERT_TRUE(TapOnScreen("ScreenButton787"));
  h->Advance(1.0);
  ASSERT_EQ(h->screenNo(), 787);
  Mark();
  ASSERT_TRUE(TapOnScreen("Lever"));
  EXPECT_TRUE(h->event(123));
  EXPECT_EQ(h->item(28), Const::ItemInfo::DELETE_ITEM);
  EXPECT_TRUE(h->IsShown(test::kCinema));
  EXPECT_FALSE(TapOnScreen("Lever"));  // under the cover
  RunTo(0.4);
  EXPECT_TRUE(test::Turned(Gimmick(std::string(kFloor) + "/q47_dokutsu_lever"), {-60, 0, 0}));
  ASSERT_TRUE(h->world().Send(h->Find("PanelWall/PanelWallCanvas/Screen787/Lever"), "OnLeverButton") ==
              engine::SendResult::Delivered);
  RunTo(1.6);
  EXPECT_TRUE(Once("DeleteItem", 0, 28));
  ASSERT_FALSE(Times("StartCinema").empty());
  EXPECT_NEAR(Times("StartCinema").front(), 0, test::kFrame);  // 788 starts it again
  EXPECT_TRUE(Once("PlayLeverSound", 0));
  EXPECT_TRUE(Once("OnScreenButton", 1.3, 788));
}

// The lid comes down over 1 s with its sound, and the covered pit's screen follows 1 s later.
TEST_F(CaveFloorTest, TheLidComesDownAndThePitIsShownCovered) {
  Rebuild();
  Mark();
  ASSERT_TRUE(SendGimmick(kFloor, "OriruHibiFuta"));
  RunTo(1.05);
  EXPECT_NEAR(Y(std::string(kFloor) + "/q47_dokutsu_hibi_futa"), 3.52f, 1e-3f);
  RunTo(2.2);
  EXPECT_TRUE(Once("PlayOtiruTeppanSound", 1.0));
  EXPECT_TRUE(Once("OnScreenButton", 2.0, 785));
}

}  // namespace
}  // namespace game
