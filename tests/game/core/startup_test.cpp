// Start-up of the main scene: the order of its steps as the receivers see them, the device
// state it sets, the consent answer arriving later, the debug switch, and a missing receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/consent.hpp"
#include "game/core/application_controller.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;
using test::HarnessOptions;
using test::StartupRecorder;

// Fixture that records the messages start-up sends. Its journal is shared with the recorders
// through a static pointer, and a test fills in `consent` before calling Boot, because Boot hands
// it to the service before the scene loads. Boot stops after the first frame, so a test can look
// at the state between start-up and the consent answer and then step frames itself.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() { StartupRecorder::journal = &journal; }
  // This body runs before the members are destroyed, so the pointer is cleared while `h` and its
  // recorders still exist and never outlives `journal`.
  ~StartupTest() override { StartupRecorder::journal = nullptr; }

  // Loads the main scene (edited by `edit`) with the consent service answering as `consent`
  // says, puts recorders on the receivers, and runs the first frame, in which start-up runs.
  void Boot(HarnessOptions options = {}, const std::function<void(engine::Json&)>& edit = {}) {
    h.reset();  // one game at a time: the state is class-wide
    // Assignment alone would build the new harness before destroying the old one, hence the reset
    // first.
    h = std::make_unique<GameHarness>(std::move(options));
    h->engine().consent().Configure(consent);
    engine::Json doc = h->MainSceneDocument();
    if (edit) edit(doc);
    // A failed ASSERT leaves only this helper; the calling test carries on after Boot returns.
    ASSERT_TRUE(h->LoadSceneDocument(doc, "ManagerScene"));
    for (const char* path : {"PanelWall", "RoomController", "CanvasUI/TitleUIObj", "GameController",
                             "AudioMixerController", "UIController"}) {
      // An absent object is skipped, so a test may remove a receiver from the document. The
      // recorders go on before the first frame; added later they would miss the start-up messages.
      if (engine::Object* o = h->Find(path)) o->AddComponent<StartupRecorder>();
    }
    h->Frames(1);
  }

  // Gives the first component of the named root by reference, so that an assignment through it
  // changes the document about to be loaded. It relies on the wanted settings being in component
  // 0, and throws if no root has the name.
  static engine::Json& Settings(engine::Json& doc, const char* root) {
    for (auto& r : doc["roots"]) {
      if (r["name"] == root) return r["components"][0];
    }
    throw std::runtime_error(std::string("no root ") + root);
  }

  engine::ConsentConfig consent;
  std::vector<std::string> journal;
  std::unique_ptr<GameHarness> h;
};

TEST_F(StartupTest, StepsReachTheReceiversInOrder) {
  Boot();
  // The recorder comes after UIController on its object, so "DispTitle" shows where the title
  // sequence ended.
  const std::vector<std::string> startup = {
      "PanelWall: ClearScreen",     "RoomController: SetTitleObject", "TitleUIObj: DispLineBanner",
      "GameController: StopMusic",  "UIController: DispTitle",        "AudioMixerController: InitSoundVolume",
  };
  // Six messages in frame 1. Frame 2 adds none, and frame 3 brings the answer with the seventh.
  EXPECT_EQ(journal, startup);
  EXPECT_EQ(h->LogLines("UpdateConsentInformation").size(), 1u);
  EXPECT_FALSE(h->LogContains("* UmpCallback *")) << "the consent answer never comes inside the call";

  h->Frames(1);
  EXPECT_EQ(journal, startup) << "the consent service answers the update, then the form";
  h->Frames(1);
  auto withAnswer = startup;
  withAnswer.push_back("TitleUIObj: SetTitleMunuButton");
  EXPECT_EQ(journal, withAnswer);
  EXPECT_EQ(h->LogLines("* UmpCallback *").size(), 1u);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();

  h->Advance(2);
  EXPECT_EQ(journal, withAnswer) << "start-up runs once";
}

TEST_F(StartupTest, SetsTheDeviceStateOnce) {
  HarnessOptions o;
  o.device.screenWidth = 1080;
  o.device.screenHeight = 2340;
  Boot(std::move(o));
  // 2340 / 1080 is about 2.17 while 19 / 9 is about 2.11, so the flag also takes in screens that
  // are only near 9:19.
  EXPECT_TRUE(App::onAspect919);
  EXPECT_FALSE(App::onAspect34 || App::onAspect4159 || App::onAspect23 || App::onAspect12);
  EXPECT_FALSE(h->engine().device().multiTouchEnabled);
  EXPECT_FALSE(App::m_OnDispButtonArea);
  EXPECT_EQ(App::nowScreenNo, 0);
}

TEST_F(StartupTest, RunStateIsClearedAndTheHotspotDisplayIsOff) {
  // Boot is not used here because it runs the first frame itself. The static state has to be
  // dirtied after loading and before that frame, or there would be nothing for start-up to clear.
  h = std::make_unique<GameHarness>();
  ASSERT_TRUE(h->LoadScene());
  App::shikakePass["q47_lock"] = "31";
  App::onDispHint = App::onDispAnswer = true;
  App::m_OnDispButtonArea = true;
  h->Frames(1);
  EXPECT_TRUE(App::shikakePass.empty());
  EXPECT_FALSE(App::onDispHint || App::onDispAnswer || App::m_OnDispButtonArea);
}

TEST_F(StartupTest, DebugSwitchShowsTheDebugOverlay) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    // Both passes share one fixture, so the entries of the previous boot have to go first.
    journal.clear();
    Boot({}, [debug](engine::Json& doc) { Settings(doc, "ApplicationController")["m_OnDebug"] = debug; });
    EXPECT_EQ(App::onDebugMode, debug);
    // Takes the last entry, or the last two in debug, which shows that the overlay request
    // directly follows the sound step and ends the sequence.
    const std::vector<std::string> tail(journal.end() - (debug ? 2 : 1), journal.end());
    if (debug) {
      EXPECT_EQ(tail, (std::vector<std::string>{"AudioMixerController: InitSoundVolume", "UIController: DispDebugUI"}));
    } else {
      EXPECT_EQ(tail, (std::vector<std::string>{"AudioMixerController: InitSoundVolume"}));
    }
  }
}

TEST_F(StartupTest, ConsentAnswerIsStoredWhenItArrives) {
  using S = engine::ConsentStatus;
  struct Case {
    const char* what;
    S status;
    bool editor;
    bool expectGdpr, expectForm;
    // Expected number of answers logged, which is also how often the title is told to set its menu
    // button.
    std::size_t callbacks;
  };
  const Case cases[] = {
      {"not required (default)", S::NotRequired, false, false, false, 1},
      {"obtained, button shown", S::Obtained, false, true, true, 1},
      {"a form on show that is never dismissed: play goes on without the button", S::Required, false, false, false, 0},
      {"inside the editor: no check at all", S::Obtained, true, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    HarnessOptions o;
    o.device.isEditor = c.editor;
    // Boot passes this on through Configure, so it must be set before the call.
    consent.status = c.status;
    Boot(std::move(o));
    EXPECT_EQ(h->engine().consent().requests().size(), c.editor ? 0u : 1u);
    EXPECT_FALSE(App::onGDPR || App::onDispConsentForm) << "false until the answer arrives";
    // The answer comes two frames after Boot's own, so three frames leave one to spare. A count of
    // 0 therefore means that no answer came, not that the test looked too early.
    h->Frames(3);
    EXPECT_EQ(App::onGDPR, c.expectGdpr);
    EXPECT_EQ(App::onDispConsentForm, c.expectForm);
    EXPECT_EQ(h->LogLines("* UmpCallback *").size(), c.callbacks);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "TitleUIObj: SetTitleMunuButton"),
              static_cast<long>(c.callbacks));
  }
}

TEST_F(StartupTest, AnswerAfterEnteringTheGameViewOnlyStoresTheFlags) {
  consent.status = engine::ConsentStatus::Unknown;  // answers (true, false)
  Boot();
  // Boot has run one frame and the answer needs two more, so the game view opens while the answer
  // is still pending.
  ASSERT_TRUE(h->Send("UIController", "StartNewGame"));  // same frame as the consent call
  h->Frames(2);
  // The flag proves that the answer did arrive; the two view checks then show that it did not
  // bring the title back.
  EXPECT_TRUE(App::onGDPR);
  EXPECT_TRUE(h->IsShown("CanvasUI/GameUIObj"));
  EXPECT_FALSE(h->IsShown("CanvasUI/TitleUIObj"));
}

// The sound step is the sixth message and the consent request comes after it, so removing its
// receiver leaves the title shown but no request made.
TEST_F(StartupTest, MissingReceiverEndsStartUpWithALoggedError) {
  Boot({}, [](engine::Json& doc) {
    auto& roots = doc["roots"];
    // size() is read again on each pass, which keeps the index in range after the erase shortens
    // the array.
    for (std::size_t i = 0; i < roots.size(); ++i) {
      if (roots[i]["name"] == "AudioMixerController") roots.erase(i);
    }
  });
  // ASSERT rather than EXPECT, since the next line reads element 0.
  ASSERT_EQ(h->Errors().size(), 1u);
  EXPECT_NE(h->Errors()[0].find("no object tagged 'AudioMixerController'"), std::string::npos);
  // The steps after the failed one do not run; the title is already shown.
  EXPECT_TRUE(h->engine().consent().requests().empty());
  EXPECT_TRUE(h->IsShown("CanvasUI/TitleUIObj"));
}

}  // namespace
}  // namespace game
