// The how-to-play board on the game's content: leafing through the five pages with wrapping,
// the arrows' guard, the texts' x by language, the 3:4 layout, page 1's blinking tap icon and the
// looping demonstrations of pages 2 and 4, which start over each time their page is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/how_to_play_board.hpp"
#include "game/frontend/how_to_play_page.hpp"
#include "tests/game/frontend/front_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::FrontTest;

const std::string kBoard = "CanvasUI/PanelCanvas/HowToPlayBoard";

// Each test boots its own title through FrontTest, and the helpers find objects by path on every
// call, so they keep working after a board is closed and opened again.
class HowToPlayTest : public FrontTest {
 protected:
  // The board over the title, after its first frame.
  void Open() {
    // A fatal assertion inside a helper returns from the helper only, so the test body would still
    // run on after a failed opening.
    ASSERT_TRUE(h->Send("UIController", "DispHowToPlayBoard"));
    h->Frames(1);
    ASSERT_NE(h->Find(kBoard), nullptr);
  }
  // The numbers of the pages on show.
  std::vector<int> ShownPages() const {
    // Listing every page on show, in ascending order, lets one comparison prove both that the
    // expected page is up and that the other four are hidden.
    std::vector<int> pages;
    for (int n = 1; n <= 5; ++n) {
      if (Shown(kBoard + "/Page" + std::to_string(n))) pages.push_back(n);
    }
    return pages;
  }
  // The page turns only when the button's punch completes, so the 0.15 s must outlast the punch,
  // or the next check would still see the old page.
  void Arrow(const char* button) {
    ASSERT_TRUE(h->Tap(kBoard + "/" + button).fired) << button;
    h->Advance(0.15);
  }
  // Shows page `n` alone, as the arrows do.
  void ShowPage(int n) {
    // This switches the objects directly, without the board's own handlers, so pageNo() does not
    // follow. Find also has to reach pages that are hidden at the time.
    for (int k = 1; k <= 5; ++k) h->Find(kBoard + "/Page" + std::to_string(k))->SetActive(k == n);
  }
  std::string Page(int n) const { return kBoard + "/Page" + std::to_string(n); }
  // The finger is compared with a tolerance of half a unit, because a tween sampled at frame times
  // need not sit exactly on its end point.
  bool Near(const std::string& path, glm::vec3 expected) const { return glm::length(Pos(path) - expected) < 0.5f; }
};

TEST_F(HowToPlayTest, ArrowsWrapAroundBothEnds) {
  Boot();
  Open();
  EXPECT_EQ(ShownPages(), (std::vector<int>{1}));
  Arrow("LeftButton");
  EXPECT_EQ(ShownPages(), (std::vector<int>{5}));
  Arrow("RightButton");
  EXPECT_EQ(ShownPages(), (std::vector<int>{1}));
  // Five taps starting from page 1 pass through every page, and the fifth one wraps from 5 back to
  // 1.
  for (int expected : {2, 3, 4, 5, 1}) {
    Arrow("RightButton");
    EXPECT_EQ(ShownPages(), (std::vector<int>{expected}));
  }
  // The board counts from zero, so Page1 on show means pageNo() 0.
  EXPECT_EQ(h->Find(kBoard)->GetComponent<HowToPlayBoard>()->pageNo(), 0);
}

TEST_F(HowToPlayTest, TapDuringTheArrowsPunchIsIgnored) {
  Boot();
  Open();
  journal.clear();
  ASSERT_TRUE(h->Tap(kBoard + "/RightButton").fired);
  // Three frames in, the punch is still running: the picture inside the button is off its normal
  // scale while the page has not changed yet.
  h->Frames(3);
  EXPECT_NE(h->Find(kBoard + "/RightButton/RightImage")->transform().localScale(), glm::vec3(1));
  EXPECT_EQ(ShownPages(), (std::vector<int>{1})) << "the page turns when the punch completes";
  // Both arrows share one guard. Had either tap been taken, the page would not end at 2 and the
  // journal would hold a second tap sound.
  h->Tap(kBoard + "/RightButton");
  h->Tap(kBoard + "/LeftButton");
  h->Advance(0.3);
  EXPECT_EQ(ShownPages(), (std::vector<int>{2}));
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound"}));
  Arrow("RightButton");  // the guard is clear again
  EXPECT_EQ(ShownPages(), (std::vector<int>{3}));
}

TEST_F(HowToPlayTest, TextsMoveByLanguage) {
  // The rows mix languages and pages so that x is seen to depend on both. The numbers 12 and -1
  // are outside the language range and must still give a definite x.
  const struct {
    int language;
    int page;
    float x;
  } cases[] = {{Const::Language::KOREAN, 1, 37},  {Const::Language::RUSSIAN, 3, 77},
               {Const::Language::ARABIC, 1, 209}, {Const::Language::ENGLISH, 2, 109},
               {Const::Language::CHINESE_TRADITIONAL, 4, 122}, {12, 5, 57}, {-1, 3, 39}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.language) + ", page " + std::to_string(c.page));
    // The language is set before the board is opened, and the board is closed after each row, so
    // no row can pass on a position left by the one before.
    App::language = c.language;
    Open();
    ShowPage(c.page);
    EXPECT_EQ(Pos(Page(c.page) + "/LocalizeObj/Text"), glm::vec3(c.x, 160, 0));
    CloseBoards();
  }
}

TEST_F(HowToPlayTest, OnlyThreeToFourMovesTheButtonsAndPageMarks) {
  // The notebook test gives the first two aspects the same board variant, but here only the one
  // named 3:4 may move anything; the others must keep the common layout.
  for (const auto& a : {test::kAspects[0], test::kAspects[1], test::kAspects[5]}) {
    SCOPED_TRACE(a.name);
    Boot(Device(a.width, a.height));
    Open();
    ShowPage(3);
    const bool moved = std::string(a.name) == "3:4";
    EXPECT_EQ(Pos(kBoard + "/LeftButton"), moved ? glm::vec3(-310, -340, 0) : glm::vec3(-280, -480, 0));
    EXPECT_EQ(Pos(kBoard + "/RightButton"), moved ? glm::vec3(310, -340, 0) : glm::vec3(280, -480, 0));
    EXPECT_EQ(Pos(kBoard + "/CloseButton"), moved ? glm::vec3(0, -340, 0) : glm::vec3(0, -480, 0));
    EXPECT_EQ(Pos(Page(3) + "/PageMark"), moved ? glm::vec3(-340, 390, 0) : glm::vec3(-300, 440, 0));
  }
}

TEST_F(HowToPlayTest, PageOneBlinksItsTapIcon) {
  Boot();
  Open();
  auto* page = h->Find(Page(1))->GetComponent<HowToPlayPage1>();
  // The sprite is read afresh on each call, so the same lambda follows the icon through its
  // changes.
  const auto sprite = [&] { return page->m_TapImage->sprite(); };
  EXPECT_EQ(sprite(), page->m_TapOffSprite);
  // The two samples, at 0.75 s and 1.45 s, fall on either side of a change back to the off
  // picture, so the icon is seen both on and off.
  h->Advance(0.75);
  EXPECT_EQ(sprite(), page->m_TapSprite);
  h->Advance(0.7);
  EXPECT_EQ(sprite(), page->m_TapOffSprite);
  // No time passes between hiding and showing, so the restart has to happen as the page becomes
  // active and not in a later frame.
  ShowPage(2);
  ShowPage(1);
  EXPECT_EQ(sprite(), page->m_TapOffSprite) << "shown again from the start";
  EXPECT_FALSE(page->m_OnTap);
}

TEST_F(HowToPlayTest, PageTwoDemonstrationLoopsAndStartsOverWhenShownAgain) {
  Boot();
  Open();
  const std::string select = Page(2) + "/SelectImage", door = Page(2) + "/Door", open = Page(2) + "/OpenDoor",
                    finger = Page(2) + "/TapImage";
  // Of the page's own pictures, also while the page is hidden.
  const auto on = [&](const std::string& path) { return h->Find(path)->activeSelf(); };
  const auto state = [&] {
    // With both doors on, the text would read "closedopen", and with neither it would end after
    // the space, so comparing it also proves that exactly one door picture is on.
    return std::string(on(select) ? "selected" : "-") + " " + (on(door) ? "closed" : "") + (on(open) ? "open" : "");
  };
  ShowPage(2);
  // This is the zero point for at(). It is taken right after the page is shown, with no frame in
  // between.
  const double shown = h->engine().time();
  // Seconds since the page was shown.
  const auto at = [&](double seconds) { h->Advance(shown + seconds - h->engine().time()); };
  at(0.9);
  EXPECT_TRUE(Near(finger, {0, -70, 0})) << "the first delay";
  // The samples bracket each change by 0.1 s. At 2.4 s the finger has left its rest position but
  // nothing is selected; by 2.6 s the selection is on.
  at(2.4);
  EXPECT_EQ(state(), "- closed");
  EXPECT_FALSE(Near(finger, {0, -70, 0}));
  at(2.6);
  EXPECT_EQ(state(), "selected closed");
  at(3.9);
  EXPECT_EQ(state(), "selected closed");
  at(4.1);
  EXPECT_EQ(state(), "selected open");
  EXPECT_TRUE(Near(finger, {0, -70, 0}));
  at(5.9);
  EXPECT_EQ(state(), "selected open");
  at(6.1);  // reset and round again, with the first delay
  EXPECT_EQ(state(), "- closed");
  EXPECT_TRUE(Near(finger, {0, -70, 0}));
  // One round lasts 6 s, so the selection expected at 2.5 s comes again at 8.5 s and the open door
  // of 4 s at 10 s.
  at(8.4);
  EXPECT_EQ(state(), "- closed");
  at(8.6);
  EXPECT_EQ(state(), "selected closed");
  at(10.1);
  EXPECT_EQ(state(), "selected open");

  // Hidden halfway, shown again: from the reset, with the first delay.
  ShowPage(3);
  ShowPage(2);
  // Three seconds is past the selection at 2.5 s but short of the door at 4 s. A demonstration
  // that had gone on from 10.1 s would show another state.
  h->Advance(3.0);
  EXPECT_EQ(state(), "selected closed");
  ShowPage(3);
  // If the demonstration ran on while hidden, it would now stand at 5 s and the door would be
  // open.
  h->Advance(2.0);
  EXPECT_EQ(state(), "selected closed") << "paused while hidden";
  ShowPage(2);
  // Checked without advancing a frame: showing the page resets the pictures at once.
  EXPECT_EQ(state(), "- closed");
  EXPECT_TRUE(Near(finger, {0, -70, 0}));
  h->Advance(2.4);
  EXPECT_EQ(state(), "- closed");
  h->Advance(0.2);
  EXPECT_EQ(state(), "selected closed");
}

TEST_F(HowToPlayTest, PageFourMovesAlongTheBarThenCombines) {
  Boot();
  Open();
  const std::string finger = Page(4) + "/TapImage";
  ShowPage(4);
  // The advances add up to 2.6, 3.6, 5.6, 8.1 and 10.2 s, each a little after the step it checks.
  h->Advance(2.6);  // first mark at 2.5 s
  EXPECT_TRUE(Shown(Page(4) + "/SelectImage1"));
  EXPECT_FALSE(Shown(Page(4) + "/ScaleUp"));
  h->Advance(1.0);  // the enlarged view at 3.5 s
  EXPECT_TRUE(Shown(Page(4) + "/ScaleUp"));
  EXPECT_FALSE(Shown(Page(4) + "/SelectImage2"));
  h->Advance(2.0);  // x only to -26 by 5.5 s
  EXPECT_TRUE(Shown(Page(4) + "/SelectImage2"));
  EXPECT_TRUE(Near(finger, {-26, -275, 0}));
  EXPECT_TRUE(Shown(Page(4) + "/ScaleUp/ItemImage"));
  h->Advance(2.5);  // combined at 8.0 s
  EXPECT_FALSE(Shown(Page(4) + "/ScaleUp/ItemImage"));
  EXPECT_TRUE(Shown(Page(4) + "/ScaleUp/JoinItemImage"));
  EXPECT_TRUE(Near(finger, {0, -90, 0}));
  h->Advance(2.1);  // looped at 10.0 s
  EXPECT_FALSE(Shown(Page(4) + "/ScaleUp"));
  EXPECT_FALSE(Shown(Page(4) + "/SelectImage1"));
  EXPECT_FALSE(Shown(Page(4) + "/SelectImage2"));
  // The parent ScaleUp is hidden by now, so Shown would be false for both pictures. Their own
  // active flags show that the pair is reset for the next round.
  EXPECT_TRUE(h->Find(Page(4) + "/ScaleUp/ItemImage")->activeSelf());
  EXPECT_FALSE(h->Find(Page(4) + "/ScaleUp/JoinItemImage")->activeSelf());
}

TEST_F(HowToPlayTest, CloseDestroysTheBoardAfterItsPunch) {
  Boot();
  Open();
  ASSERT_TRUE(h->Tap(kBoard + "/CloseButton").fired);
  // After six frames the board must still exist, since it is destroyed when the punch completes
  // and not by the tap itself.
  h->Frames(6);
  EXPECT_NE(h->Find(kBoard), nullptr);
  h->Advance(0.2);
  EXPECT_EQ(h->Find(kBoard), nullptr);
}

}  // namespace
}  // namespace game
