// The consent check at start-up over scripted consent-service answers: the callbacks the game
// gets and the title's menu row, the request and its reset, answers that never come inside a
// call, and the title's consent button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/consent.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/gdpr_consent_form_button.hpp"
#include "game/frontend/google_ump_controller.hpp"
#include "tests/game/frontend/front_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::FrontTest;
using Answer = std::pair<bool, bool>;  // (onGDPR, onDispConsentForm)
using S = engine::ConsentStatus;

const std::string kRow = std::string(test::kDynamic) + "/TitleMenuButtonObj";
const std::string kConsentButton = kRow + "/GDPRConsentFormButton";

// What the start-up's callback stored each time it came: it has the title re-lay its menu row.
struct UmpProbe : engine::Behaviour {
  // The pointer is static because the engine creates the component, which leaves no constructor
  // argument to pass the list through.
  static inline std::vector<Answer>* seen = nullptr;
  static void Describe(engine::TypeInfo<UmpProbe>& t) { t.Message("SetTitleMunuButton", &UmpProbe::Got); }
  void Got() {
    if (seen) seen->emplace_back(App::onGDPR, App::onDispConsentForm);
  }
};

class ConsentCheckTest : public FrontTest {
 protected:
  ConsentCheckTest() { UmpProbe::seen = &answers; }
  // The pointer must be cleared here: `answers` is destroyed before the base destructor tears down
  // the game, and a late message would otherwise write to a dead vector.
  ~ConsentCheckTest() override { UmpProbe::seen = nullptr; }

  // `consent` has to be set before Boot, which hands it to the service ahead of loading the scene.
  // The probe is added after Boot's first frame, so an answer during that frame would go
  // unrecorded.
  void BootWith(const engine::ConsentConfig& config, const std::function<void(engine::Json&)>& edit = {}) {
    answers.clear();
    consent = config;
    Boot({}, edit);
    h->Find(test::kTitle)->AddComponent<UmpProbe>();
  }
  engine::Consent& service() { return h->engine().consent(); }
  GoogleUmpController& ump() { return *h->FindWithTag("ConsentController")->GetComponent<GoogleUmpController>(); }
  // Hidden buttons are left out and the rest are listed in a fixed order, so one comparison checks
  // both which buttons show and where they stand.
  std::vector<float> RowX() const {
    std::vector<float> xs;
    for (const char* b : {"LanguageButton", "HowToPlayButton", "PrivacyPolicyButton", "GDPRConsentFormButton"}) {
      if (Shown(kRow + "/" + b)) xs.push_back(Pos(kRow + "/" + b).x);
    }
    return xs;
  }
  // The result is dereferenced unchecked, so the name must be one the engine knows.
  static engine::ConsentConfig Named(const char* name) { return *engine::ConsentConfigNamed(name); }

  std::vector<Answer> answers;
};

// Both rows are centred on 0: three buttons stand 200 apart, four stand 150 apart (-225, -75, 75,
// 225).
const std::vector<float> kThree{-200, 0, 200};
const std::vector<float> kFour{-225, -75, 75, 225};

TEST_F(ConsentCheckTest, TheChainAnswersAsTheServiceSays) {
  engine::ConsentConfig dismissFails = Named("required");
  dismissFails.dismissError = "the form closed with an error";
  // `answers` lists the callbacks in order, and the last one decides the row: a true second value
  // gives four buttons, a false one gives three.
  const struct {
    const char* what;
    engine::ConsentConfig config;
    bool reloadFails;  // the reload after the dismissal fails
    std::vector<Answer> answers;
    std::vector<float> row;
    int formsShown;
    const char* logged;
  } cases[] = {
      {"not required", Named("not-required"), false, {{false, false}}, kThree, 0,
       "*** ConsentInformation.ConsentStatus = NotRequired"},
      {"required, shown, dismissed; the reload finds it obtained", Named("required"), false, {{true, true}}, kFour, 1,
       "*** ConsentInformation.ConsentStatus = Obtained"},
      {"obtained at start-up: loaded, not shown", Named("obtained"), false, {{true, true}}, kFour, 0,
       "*** ConsentInformation.ConsentStatus = Obtained"},
      {"no form", Named("no-form"), false, {{false, false}}, kThree, 0, "*** NO FORM ***"},
      {"unknown", Named("unknown"), false, {{true, false}}, kThree, 0, "*** ConsentInformation.ConsentStatus = Unknown"},
      {"update error", Named("update-error"), false, {{true, false}}, kThree, 0, "could not be updated"},
      {"load error", Named("load-error"), false, {{true, false}}, kThree, 0, "could not be loaded"},
      {"required, dismissed, the reload fails: the button goes again", Named("required"), true,
       {{true, true}, {true, false}}, kThree, 1, "could not be loaded"},
      {"the dismissal fails", dismissFails, false, {{true, false}}, kThree, 1, "the form closed with an error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BootWith(c.config);
    h->Frames(3);
    // Only the cases that need the player's consent have a form up by now; the others have already
    // answered.
    if (service().formShown()) {
      EXPECT_TRUE(answers.empty()) << "nothing until the player has dismissed the form";
      // The failure is configured while the form is up, so the first load has succeeded and just
      // the reload fails. The dismissal then answers (true, true) and the reload (true, false),
      // which takes the button away again.
      if (c.reloadFails) {
        engine::ConsentConfig failing = c.config;
        failing.loadError = "the consent form could not be loaded";
        service().Configure(failing);
      }
      ASSERT_TRUE(service().Dismiss());
      h->Frames(3);
    }
    EXPECT_FALSE(service().formShown());
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(RowX(), c.row);
    EXPECT_EQ(service().formsShown(), c.formsShown);
    // Exactly one line is expected, so a status or an error reported twice fails as well.
    EXPECT_EQ(h->LogLines(c.logged).size(), 1u) << h->log().Text();
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(ConsentCheckTest, NoAnswerComesInsideACall) {
  // Start-up is played through to the dismissal first, so the calls below begin with consent
  // obtained and count just their own answers.
  BootWith(Named("required"));
  h->Frames(3);
  ASSERT_TRUE(service().Dismiss());
  h->Frames(3);
  int calls = 0;
  const auto count = [&calls](bool, bool) { ++calls; };

  // The update takes one frame and the load another, so the count stays 0 after the first frame
  // and becomes 1 after the second.
  ump().UpdateConsentInformation(count);  // obtained now: one answer, after the update and the load
  EXPECT_EQ(calls, 0);
  h->Frames(1);
  EXPECT_EQ(calls, 0);
  h->Frames(1);
  EXPECT_EQ(calls, 1);

  // A load alone skips the update, so its answer comes after a single frame.
  ump().LoadConsentForm(count);
  EXPECT_EQ(calls, 1);
  h->Frames(1);
  EXPECT_EQ(calls, 2);

  ump().ShowConsentForm(count);
  // The form opens inside the call; only the answer is delayed, until a frame after the dismissal.
  ASSERT_TRUE(service().formShown());
  ASSERT_TRUE(service().Dismiss());
  EXPECT_EQ(calls, 2);
  h->Frames(1);
  EXPECT_EQ(calls, 3) << "the dismissal; the reload after it, obtained, adds nothing";
  // These extra frames give the reload time to finish, so a second answer from it would be
  // counted.
  h->Frames(2);
  EXPECT_EQ(calls, 3);
}

TEST_F(ConsentCheckTest, TheRequestCarriesTheDebugSettingsAndTheResetComesBeforeEachUpdate) {
  for (bool eea : {false, true}) {
    for (bool reset : {false, true}) {
      SCOPED_TRACE(std::string(eea ? "EEA" : "no region") + (reset ? ", reset" : ", no reset"));
      // The settings are changed in the scene document before it loads, because the request is
      // made during start-up.
      BootWith(Named("required"), [eea, reset](engine::Json& doc) {
        auto& settings = RootSettings(doc, "ConsentController");
        settings["m_OnEEA"] = eea;
        settings["m_OnReset"] = reset;
        settings["m_TestDeviceHashedId"] = "0123ABCD";
      });
      ASSERT_EQ(service().requests().size(), 1u);
      // The request is compared whole, so a field set by mistake fails the test too.
      engine::ConsentRequestParameters expected;
      expected.debugSettings.debugGeography = eea ? engine::DebugGeography::EEA : engine::DebugGeography::Disabled;
      expected.debugSettings.testDeviceHashedIds = {"0123ABCD"};
      expected.tagForUnderAgeOfConsent = false;
      EXPECT_EQ(service().requests()[0], expected);
      EXPECT_EQ(service().resets(), reset ? 1 : 0);

      // The player consents; the next check forgets that only with the reset on.
      h->Frames(3);
      ASSERT_TRUE(service().Dismiss());
      h->Frames(3);
      // The callback is left empty because the service's own counters show the result. With the
      // reset on, the consent is forgotten and the form opens a second time; without it, the
      // status is still obtained and the form is merely loaded.
      ump().UpdateConsentInformation({});
      h->Frames(3);
      EXPECT_EQ(service().resets(), reset ? 2 : 0);
      EXPECT_EQ(service().formShown(), reset) << "asked again after a reset";
      EXPECT_EQ(service().formsShown(), reset ? 2 : 1);
      EXPECT_FALSE(h->LogContains("0123ABCD")) << "the device id stays out of the log";
    }
  }
}

TEST_F(ConsentCheckTest, TheShippedSceneSendsNoDeviceIdAndNoDebugRegion) {
  BootWith(Named("not-required"));
  ASSERT_EQ(service().requests().size(), 1u);
  // A default-constructed request stands for no debug setting at all.
  EXPECT_EQ(service().requests()[0], engine::ConsentRequestParameters{});
  EXPECT_EQ(service().resets(), 0);
}

TEST_F(ConsentCheckTest, TheConsentButtonShowsTheFormOnceUntilItsAnswerComes) {
  // With consent already obtained, start-up loads the form without showing it and puts the button
  // in the row, so the first form shown is the button's.
  BootWith(Named("obtained"));
  h->Frames(3);
  ASSERT_TRUE(Shown(kConsentButton));
  auto* button = h->Find(kConsentButton)->GetComponent<GDPRConsentFormButton>();
  journal.clear();

  ASSERT_TRUE(h->Tap(kConsentButton).fired);
  EXPECT_TRUE(service().formShown());
  // `fired` tells only that the tap reached the button; that the guard held is seen from
  // formsShown staying at 1.
  EXPECT_TRUE(h->Tap(kConsentButton).fired);  // tapped again: the guard holds
  // A full second passes to show that the guard does not run out with time.
  h->Advance(1);
  EXPECT_EQ(service().formsShown(), 1);
  EXPECT_TRUE(button->m_OnButton) << "cleared only by the form's answer";
  EXPECT_TRUE(journal.empty()) << "no tap sound";
  EXPECT_EQ(h->Find(kConsentButton)->transform().localScale(), glm::vec3(1)) << "no punch";

  ASSERT_TRUE(service().Dismiss());
  // Dismissing does not answer inside the call, so the guard is still set until the next frame.
  EXPECT_TRUE(button->m_OnButton);
  h->Frames(1);
  EXPECT_FALSE(button->m_OnButton);
  h->Frames(2);
  // The one entry is start-up's own answer, recorded before the first tap.
  EXPECT_EQ(answers.size(), 1u) << "the button's own callback: start-up's is not called";
  EXPECT_TRUE(Shown(kConsentButton));

  ASSERT_TRUE(h->Tap(kConsentButton).fired);
  EXPECT_EQ(service().formsShown(), 2) << "the form shows again";
}

}  // namespace
}  // namespace game
