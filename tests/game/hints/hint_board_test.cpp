// The hint button and the hint and answer boards on small test views: opening, the seen marks
// in the store, putting the room, camera and darkness back, the hand-over to the answer board,
// and the faults a board survives (a view missing, broken or incomplete, a screen without a
// camera row, a second close, faults in the restore).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/store.hpp"
#include "game/core/application_controller.hpp"
#include "game/hints/view_board.hpp"
#include "tests/game/hints/hints_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::HintTest;
using test::kBoards;
using test::kDark;
using test::kHintButton;

constexpr const char* kGameUI = "CanvasUI/GameUIObj";

// The camera rows of the test content.
const test::CameraPose kRow101{{1, 2, 3}, {10, 20, 0}, 40, 0.1f};
const test::CameraPose kRow102{{-1, 2, -3}, {30, 90, 0}, 35, 0.2f};

class HintBoardTest : public HintTest {
 protected:
  int count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }
  std::string stored(const char* key) const { return h->store().GetString(key, ""); }
  // A play pose of the camera and darkness unlike any the board would produce.
  void SetPlayState() {
    auto& t = camera().gameObject().transform();
    t.SetLocalPosition({7, 8, 9});
    t.SetLocalEulerAngles({12, 34, 0});
    camera().SetFieldOfView(47);
    camera().SetNearClipPlane(0.07f);
    h->Find(kDark)->SetActive(true);
    h->Find(std::string(kDark) + "/KurayamiCanvas/KurayamiImage")->SetActive(false);
    h->Find(std::string(kDark) + "/KurayamiCanvas/KurayamiSpotImage")->SetActive(true);
  }
  void ExpectPlayState(const char* what) {
    ExpectPose(cameraPose(), {{7, 8, 9}, {12, 34, 0}, 47, 0.07f}, what);
    EXPECT_TRUE(h->Find(kDark)->activeSelf()) << what;
    EXPECT_FALSE(h->Find(std::string(kDark) + "/KurayamiCanvas/KurayamiImage")->activeSelf()) << what;
    EXPECT_TRUE(h->Find(std::string(kDark) + "/KurayamiCanvas/KurayamiSpotImage")->activeSelf()) << what;
  }
  // Back in play: no board, the game UI and the item bar back, the flags clear.
  void ExpectBackInPlay(const char* what) {
    EXPECT_EQ(board("HintBoard"), nullptr) << what;
    EXPECT_EQ(board("AnswerBoard"), nullptr) << what;
    EXPECT_TRUE(h->IsShown(kGameUI)) << what;
    EXPECT_EQ(count("ItemController: SetActiveItemSlot"), 2) << what;  // off, then on again
    EXPECT_FALSE(App::onDispHint) << what;
    EXPECT_FALSE(App::onDispAnswer) << what;
    EXPECT_EQ(h->screenNo(), 100) << what;
  }
};

TEST_F(HintBoardTest, HintButtonOpensTheChosenViewOnItsFirstPage) {
  ASSERT_TRUE(h->Tap(kHintButton).fired);
  ASSERT_TRUE(h->Tap(kHintButton).fired);  // during the punch: ignored
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound"}));
  h->Advance(0.25);
  h->Frames(1);
  EXPECT_EQ(count("UIController: DispHintBoard"), 1);
  EXPECT_EQ(count("UIController: DispHintUI"), 1);
  ASSERT_NE(board("HintBoard"), nullptr);
  EXPECT_EQ(board("HintBoard")->GetComponent<HintBoard>()->m_HintNo, 1);
  EXPECT_EQ(App::hintNo, 1);
  EXPECT_TRUE(App::onDispHint);
  EXPECT_FALSE(h->IsShown(kGameUI));
  EXPECT_TRUE(pageShown("HintBoard", 1));
  EXPECT_FALSE(pageShown("HintBoard", 2));
  ExpectPose(cameraPose(), kRow101, "page 1");
  // A second request while it is open makes nothing.
  ASSERT_TRUE(h->Send("UIController", "DispHintBoard"));
  h->Frames(1);
  EXPECT_EQ(h->world().FindAllWithTag("HintBoard").size(), 1u);
  // The button stays usable once the board has closed.
  TapHint("HintCloseButton");
  h->Frames(1);
  OpenHint();
  EXPECT_NE(board("HintBoard"), nullptr);
}

TEST_F(HintBoardTest, HintButtonDoesNothingUnderTheMoveLock) {
  App::onMoveLock = true;
  ASSERT_TRUE(h->Tap(kHintButton).fired);
  h->Advance(0.3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(board("HintBoard"), nullptr);
}

TEST_F(HintBoardTest, SeenHintsAndAnswersAreWrittenOnceOverTwoOpenings) {
  auto& store = *h->memoryStore();
  for (int opening = 1; opening <= 2; ++opening) {
    const int writes = store.writes();
    const int saves = store.saves();
    OpenHint();
    TapHint("HintRightButton");
    TapHint("HintRightButton");
    TapHint("HintAnswerButton");
    h->Frames(1);
    ASSERT_NE(board("AnswerBoard"), nullptr);
    TapAnswer("HintCloseButton");
    h->Frames(1);
    // The first opening writes "HintInfo" and "AnswerInfo" once each, with a save after each.
    EXPECT_EQ(store.writes() - writes, opening == 1 ? 2 : 0) << "opening " << opening;
    EXPECT_EQ(store.saves() - saves, opening == 1 ? 2 : 0) << "opening " << opening;
  }
  std::string seen(128, '0');
  seen[1] = '1';
  EXPECT_EQ(stored("HintInfo"), seen);
  EXPECT_EQ(stored("AnswerInfo"), seen);
}

TEST_F(HintBoardTest, ClosingPutsCameraDarknessAndRoomBack) {
  for (const bool drawerOpenInPlay : {false, true}) {
    const char* what = drawerOpenInPlay ? "drawer open in play" : "drawer closed in play";
    PlayHints();
    if (drawerOpenInPlay) {
      ASSERT_TRUE(h->Send("Hikidashi3", "OpenHikidashi"));
      h->Advance(1);
    }
    const float drawerInPlay = drawerOpenInPlay ? kDrawerOpenX : 0.0f;
    SetPlayState();
    NextHint(2);
    OpenHint();
    // Open: darkness hidden, the camera at the page's screen, drawer 3 shown open.
    EXPECT_FALSE(h->Find(kDark)->activeSelf()) << what;
    ExpectPose(cameraPose(), kRow101, "page 1");
    EXPECT_FLOAT_EQ(drawerX(), kDrawerOpenX) << what;
    EXPECT_NEAR(doorY(), 0, 1e-3) << what;
    TapHint("HintRightButton");
    ExpectPose(cameraPose(), kRow102, "page 2");
    EXPECT_FLOAT_EQ(drawerX(), kDrawerOpenX) << what;  // a page's pose stays
    EXPECT_NEAR(doorY(), kDoorOpenY, 1e-3) << what;
    TapHint("HintCloseButton");
    h->Frames(1);
    ExpectPlayState(what);
    EXPECT_FLOAT_EQ(drawerX(), drawerInPlay) << what;  // as its saved state says
    EXPECT_NEAR(doorY(), 0, 1e-3) << what;
    ExpectBackInPlay(what);
    EXPECT_EQ(Got("StartPing").size(), 1u) << what;
    EXPECT_EQ(Got("BackPing").size(), 1u) << what;
    // Where the (k+1)-th entry `e` stands in the journal.
    const auto at = [&](const std::string& e, int k = 0) {
      auto it = std::find(journal.begin(), journal.end(), e);
      while (k-- > 0 && it != journal.end()) it = std::find(it + 1, journal.end(), e);
      return it - journal.begin();
    };
    EXPECT_LT(at("UIController: UnDispHintUI"), at("ProbeObj: BackPing")) << what;
    EXPECT_LT(at("ProbeObj: BackPing"), at("ItemController: SetActiveItemSlot", 1)) << what;
  }
}

TEST_F(HintBoardTest, AnswerBoardFromTheHintBoardKeepsThePlayState) {
  SetPlayState();
  NextHint(2);
  OpenHint();
  TapHint("HintRightButton");
  TapHint("HintAnswerButton");
  h->Frames(1);
  ASSERT_EQ(board("HintBoard"), nullptr);
  ASSERT_NE(board("AnswerBoard"), nullptr);
  EXPECT_EQ(viewName("AnswerBoard"), "Answer2");
  // The hint board put everything back before the answer board kept it.
  const auto* answer = board("AnswerBoard")->GetComponent<AnswerBoard>();
  EXPECT_EQ(answer->m_CameraPos, glm::vec3(7, 8, 9));
  EXPECT_FLOAT_EQ(answer->m_CameraFOV, 47);
  EXPECT_FLOAT_EQ(answer->m_CameraNearClipPlane, 0.07f);
  EXPECT_TRUE(answer->m_OnKurayamiCamera);
  EXPECT_FALSE(answer->m_OnKurayamiImage);
  EXPECT_TRUE(answer->m_OnKurayamiSpotImage);
  EXPECT_FLOAT_EQ(drawerX(), 0);
  EXPECT_FALSE(App::onDispHint);
  EXPECT_TRUE(App::onDispAnswer);
  EXPECT_FALSE(h->IsShown(kGameUI));
  EXPECT_FALSE(h->Find(kDark)->activeSelf());
  TapAnswer("HintCloseButton");
  h->Frames(1);
  ExpectPlayState("after the answer");
  EXPECT_EQ(board("AnswerBoard"), nullptr);
  EXPECT_TRUE(h->IsShown(kGameUI));
  EXPECT_FALSE(App::onDispAnswer);
  EXPECT_EQ(stored("AnswerInfo")[2], '1');
}

TEST_F(HintBoardTest, NothingLeftShowsViewZero) {
  for (int e = 1; e < App::kEventCount; ++e) App::eventInfo[static_cast<std::size_t>(e)] = e != 75;
  OpenHint();
  EXPECT_EQ(viewName("HintBoard"), "Hint0");
  EXPECT_EQ(App::hintNo, 0);
  EXPECT_EQ(stored("HintInfo")[0], '1');
}

TEST_F(HintBoardTest, AViewThatCannotBeShownClosesTheBoardAtOnce) {
  struct Case {
    int hintNo;
    const char* fault;
  };
  for (const Case& c : {Case{3, "no child 'Page3'"}, Case{4, "no child 'HintLeftButton'"},
                        Case{5, "missing or has faults"}, Case{6, "missing or has faults"}}) {
    PlayHints();
    SetPlayState();
    NextHint(c.hintNo);
    OpenHint();
    const std::string name = "'Hint/Hint" + std::to_string(c.hintNo) + "'";
    const auto errors = h->LogLines(name + " cannot be shown");
    ASSERT_EQ(errors.size(), 1u) << c.hintNo;
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    ExpectPlayState(name.c_str());
    ExpectBackInPlay(name.c_str());
    EXPECT_EQ(stored("HintInfo"), "") << name;  // nothing shown, nothing marked seen
  }
  // The answer side does the same.
  PlayHints();
  App::hintNo = 5;
  ASSERT_TRUE(h->Send("UIController", "DispAnswerBoard"));
  h->Frames(1);
  EXPECT_EQ(h->LogLines("'Answer/Answer5' cannot be shown").size(), 1u);
  ExpectBackInPlay("answer 5");
}

TEST_F(HintBoardTest, APageWhoseScreenHasNoCameraRowLeavesTheCamera) {
  NextHint(7);
  OpenHint();
  TapHint("HintRightButton");
  EXPECT_TRUE(pageShown("HintBoard", 2));
  ExpectPose(cameraPose(), kRow101, "page 2");
  const auto errors = h->LogLines("screen 199");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("hint view 'Hint7'"), std::string::npos) << errors[0];
  EXPECT_TRUE(h->IsShown(std::string(kBoards) + "/HintBoard/Hint7/HintAnswerButton"));
}

TEST_F(HintBoardTest, TheBoardClosesOnce) {
  SetPlayState();
  OpenHint();
  engine::Object* hint = board("HintBoard");
  ASSERT_TRUE(h->world().Send(hint, "CloseProc") == engine::SendResult::Delivered);
  camera().SetFieldOfView(33);  // play moves on within the frame
  h->world().Send(hint, "CloseProc");
  EXPECT_FLOAT_EQ(camera().fieldOfView(), 33);
  EXPECT_EQ(count("UIController: UnDispHintUI"), 1);
  EXPECT_EQ(count("ItemController: SetActiveItemSlot"), 2);
  h->Frames(1);
  EXPECT_EQ(board("HintBoard"), nullptr);

  // A double tap on the close button closes once.
  camera().SetFieldOfView(47);
  journal.clear();
  OpenHint();
  const std::string close = std::string(kBoards) + "/HintBoard/Hint1/HintCloseButton";
  ASSERT_TRUE(h->Tap(close).fired);
  h->Frames(1);
  ASSERT_TRUE(h->Tap(close).fired);
  h->Advance(0.2);
  EXPECT_EQ(count("UIController: UnDispHintUI"), 1);
  EXPECT_EQ(count("AudioMixerController: PlaySystemButtonTapSound"), 3);  // the button and both taps

  // The close button's punch ending after the answer board opened leaves that board alone.
  journal.clear();
  OpenHint();
  TapHint("HintRightButton");
  TapHint("HintRightButton");
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/HintBoard/Hint1/HintAnswerButton").fired);
  h->Frames(2);
  ASSERT_TRUE(h->Tap(close).fired);
  h->Advance(0.2);
  ASSERT_NE(board("AnswerBoard"), nullptr);
  EXPECT_EQ(count("UIController: UnDispHintUI"), 1);
  EXPECT_TRUE(App::onDispAnswer);
  EXPECT_FALSE(h->IsShown(kGameUI));
}

TEST_F(HintBoardTest, FaultsInTheRestoreEndOnlyTheirStep) {
  SetPlayState();
  NextHint(8);
  OpenHint();
  EXPECT_FLOAT_EQ(drawerX(), kDrawerOpenX);
  TapHint("HintCloseButton");
  h->Frames(1);
  // Drawer 1, the end tag and the end path name nothing; each is logged with the view's name.
  const auto errors = h->LogLines("restoring hint view 'Hint8'");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("'Hikidashi1'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'NoSuchTag'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("'NoSuchPath'"), std::string::npos) << errors[2];
  EXPECT_FLOAT_EQ(drawerX(), 0);  // restored all the same
  ExpectPlayState("after a faulty restore");
  ExpectBackInPlay("after a faulty restore");
}

TEST_F(HintBoardTest, AFaultyStartMessageLeavesAClosableBoard) {
  SetPlayState();
  NextHint(10);
  OpenHint();
  const auto errors = h->LogLines("no object tagged 'NoSuchTag'");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("hint view 'Hint10'"), std::string::npos) << errors[0];
  EXPECT_FALSE(pageShown("HintBoard", 1));  // the rest of the start did not run
  EXPECT_FALSE(h->IsShown(std::string(kBoards) + "/HintBoard/Hint10/HintItemBG"));
  TapHint("HintCloseButton");
  h->Frames(1);
  ExpectPlayState("after closing");
  ExpectBackInPlay("after closing");
}

TEST_F(HintBoardTest, ItemBackgroundStartsHiddenAndFollowsThePages) {
  const std::string background = std::string(kBoards) + "/HintBoard/Hint1/HintItemBG";
  OpenHint();
  EXPECT_FALSE(h->IsShown(background));  // the template shows it
  TapHint("HintRightButton");
  EXPECT_TRUE(h->IsShown(background));
  TapHint("HintRightButton");
  EXPECT_FALSE(h->IsShown(background));
  TapHint("HintLeftButton");
  EXPECT_TRUE(h->IsShown(background));
}

TEST_F(HintBoardTest, EventOfAViewIsSetWhenItsPageShows) {
  NextHint(9);
  OpenHint();
  EXPECT_FALSE(h->event(50));
  TapHint("HintCloseButton");
  h->Frames(1);
  EXPECT_FALSE(h->event(50));  // page 1 alone never sets it

  OpenHint();
  TapHint("HintRightButton");
  EXPECT_TRUE(h->event(50));
  EXPECT_EQ(h->store().GetString("EventInfo", "")[50], '1');
  TapHint("HintRightButton");
  App::eventInfo[50] = false;
  TapHint("HintLeftButton");  // page 2 reached backwards
  EXPECT_TRUE(h->event(50));
}

}  // namespace
}  // namespace game
