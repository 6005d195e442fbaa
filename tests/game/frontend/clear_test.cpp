// The clear screen: its layout on every aspect class, the messaging-service banner pushing the
// clear buttons up (and a later clear without it putting them back), the Arabic clear text, and
// the two buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/links.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/outside_links.hpp"
#include "tests/game/frontend/front_fixture.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::FrontTest;
using test::kClearCanvas;
using L = engine::SystemLanguage;

const std::string kAds = std::string(kClearCanvas) + "/MyAdsBannerButton";
// GoTitleButton and ReviewButton are children of this object, so the layout tests read its
// position alone.
const std::string kButtons = std::string(kClearCanvas) + "/ClearButtonObj";
const std::string kMaker = std::string(kClearCanvas) + "/TolvanaBannerButton";
const std::string kLine = std::string(kClearCanvas) + "/LineBannerButton";
const std::string kGoTitle = kButtons + "/GoTitleButton";
const std::string kReview = kButtons + "/ReviewButton";

// No game exists until a test calls Boot, which also replaces the one before it, so each loop pass
// starts from a freshly loaded scene.
class ClearTest : public FrontTest {
 protected:
  // Shows the clear layer as the game-clear sequence does.
  void ShowClear() {
    // A FrontRecorder sits on this layer and records SetInitClearScreen too, so showing the screen
    // leaves an entry in the journal. Tests that compare the whole journal clear it after this
    // call.
    h->Find(test::kClear)->SetActive(true);
    SendTo(test::kClear, "SetInitClearScreen");
  }
  // No message goes with the hiding, so whatever the last showing moved stays moved until the next
  // ShowClear.
  void HideClear() { h->Find(test::kClear)->SetActive(false); }
};

TEST_F(ClearTest, LayoutOnlyMovesOnNineToNineteen) {
  for (const auto& a : test::kAspects) {
    SCOPED_TRACE(a.name);
    Boot(Device(a.width, a.height));
    ShowClear();
    // The name is wrapped in a std::string because comparing two const char* would compare
    // addresses, not text.
    const bool tall = std::string(a.name) == "9:19";  // 1:2 keeps the template here
    // The positions are read before a frame runs, so the layout has to be finished inside the
    // message itself.
    EXPECT_EQ(Pos(kAds), glm::vec3(0, tall ? 470 : 420, 0));
    EXPECT_EQ(Pos(kButtons), glm::vec3(0, tall ? -340 : -260, 0));
    EXPECT_EQ(Pos(kMaker), glm::vec3(0, tall ? -500 : -420, 0));
    h->Frames(1);
    EXPECT_FALSE(Shown(kLine));
    // The count covers the whole run since the scene was loaded, so it includes the title's check
    // as well as this screen's.
    EXPECT_EQ(SwitchRequests(), 0u) << "no download for English";
  }
}

// The push differs by aspect: on 9:19 the buttons go from -340 to -272, up 68; on 2:3 from -260 to
// -183, up 77.
TEST_F(ClearTest, BannerPushesTheButtonsUpUntilAClearWithoutIt) {
  const struct {
    const char* what;
    int width, height;
    glm::vec3 banner, buttons, buttonsWithout;
  } cases[] = {
      {"9:19", 1080, 2340, {0, -399, 0}, {0, -272, 0}, {0, -340, 0}},
      {"2:3", 1080, 1620, {0, -340, 0}, {0, -183, 0}, {0, -260, 0}},  // the banner where the template has it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The empty braces leave the scene unedited. The switch's answer is scripted before the scene
    // loads, so the title's check at start-up gets it as well as the clear screen's.
    Boot(Device(c.width, c.height, L::Japanese), {},
         [](engine::FakeHttp& fake, const std::string& address) { fake.AnswerText(address, "1"); });
    ShowClear();
    // The answer has not arrived yet: the banner needs the frame below.
    EXPECT_FALSE(Shown(kLine));
    h->Frames(1);
    ASSERT_TRUE(Shown(kLine));
    EXPECT_EQ(Pos(kLine), c.banner);
    EXPECT_EQ(Pos(kButtons), c.buttons);
    EXPECT_EQ(h->LogLines("Line Banner Controll = 1").size(), 2u) << "the title's check and this one";

    HideClear();
    // The new answer replaces "1" for the next request, so the second showing asks again and
    // fails.
    net->Answer(SwitchAddress(), engine::HttpReply::NoConnection("offline"));
    ShowClear();
    EXPECT_EQ(Pos(kButtons), c.buttonsWithout) << "back before the download";
    h->Frames(1);
    // The failed download leaves the banner hidden and the buttons where the showing put them; the
    // failure shows up in the log.
    EXPECT_FALSE(Shown(kLine));
    EXPECT_EQ(Pos(kButtons), c.buttonsWithout);
    EXPECT_TRUE(h->LogContains("offline"));
  }
}

TEST_F(ClearTest, ClearTextIsArabicForArabicPlayersOnly) {
  for (L language : {L::Arabic, L::English, L::Japanese}) {
    Boot(Device(1080, 1920, language));
    ShowClear();
    const bool arabic = language == L::Arabic;
    // This confirms that the device language reached the game; without it, a wrong language would
    // look like a fault in the choice of text.
    EXPECT_EQ(App::language == Const::Language::ARABIC, arabic);
    EXPECT_EQ(Shown(std::string(kClearCanvas) + "/ClearTextObj/ClearTextAR"), arabic);
    EXPECT_EQ(Shown(std::string(kClearCanvas) + "/ClearTextObj/ClearText"), !arabic);
  }
}

TEST_F(ClearTest, TitleButtonReturnsOnceUntilTheClearIsShownAgain) {
  Boot();
  ShowClear();
  journal.clear();
  ASSERT_TRUE(h->Tap(kGoTitle).fired);
  h->Frames(3);
  // Three frames in, the image is off its normal scale, which proves that the second tap lands
  // while the punch is still running.
  EXPECT_NE(h->Find(kGoTitle + "/TitleImage")->transform().localScale(), glm::vec3(1));
  h->Tap(kGoTitle);
  h->Advance(0.25);
  // The whole journal is compared: one sound and one title message for two taps, so the second tap
  // did nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound",
                                               "UIController: DispTitleFromMenu"}));
  EXPECT_TRUE(Shown(test::kTitle));
  EXPECT_FALSE(Shown(test::kClear));

  ShowClear();  // a later clear: the guard is cleared on showing
  journal.clear();
  ASSERT_TRUE(h->Tap(kGoTitle).fired);
  h->Advance(0.25);
  EXPECT_EQ(journal.back(), "UIController: DispTitleFromMenu");
}

TEST_F(ClearTest, ReviewButtonOpensTheReviewPageOncePerTap) {
  Boot();
  ShowClear();
  // The expected address comes from the content's own link table, so a changed row does not break
  // the test. The optional is checked before it is dereferenced below.
  const auto address = OutsideLinkAddress(h->engine(), OutsideLinkKey::Review);
  ASSERT_TRUE(address);
  journal.clear();
  ASSERT_TRUE(h->Tap(kReview).fired);
  h->Tap(kReview);  // inside the punch
  // The link waits for the end of the punch, so nothing is open right after the taps.
  EXPECT_TRUE(h->engine().links().opened().empty());
  h->Advance(0.25);
  EXPECT_EQ(h->engine().links().opened(), (std::vector<std::string>{*address}));
  EXPECT_EQ(h->LogLines("open link " + *address).size(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound"}));
  h->Tap(kReview);
  h->Advance(0.25);
  EXPECT_EQ(h->engine().links().opened().size(), 2u) << "the guard is clear again";
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// On the test content, whose link table holds the banner switch and the maker banner only.
using OutsideLinksTest = test::PlayTest;

TEST_F(OutsideLinksTest, AMissingRowIsLoggedByItsKeyAndSkipped) {
  Boot();
  // The layer is only activated, without SetInitClearScreen, because the review button is all this
  // test needs.
  h->Find(test::kClear)->SetActive(true);
  ASSERT_TRUE(h->Tap(kReview).fired);
  h->Advance(0.25);
  EXPECT_TRUE(h->engine().links().opened().empty());
  EXPECT_EQ(h->LogLines("Data/OutsideLinks: no address for 'Review'").size(), 1u) << h->log().Text();
  h->Tap(kReview);
  h->Advance(0.25);
  // The shorter text matches the line from both taps, hence two. A missing row must not leave the
  // tap guard set.
  EXPECT_EQ(h->LogLines("no address for 'Review'").size(), 2u) << "the button still works";
  // Another row is still found, so the failure above belongs to the one key and not to the whole
  // table.
  EXPECT_TRUE(OutsideLinkAddress(h->engine(), OutsideLinkKey::LineControll));
}

}  // namespace
}  // namespace game
