// The consent service: what each configuration answers, answers that never come inside the call
// and end with the component that asked, the form on show until the player dismisses it, the
// stored consent and its reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/consent.hpp"

namespace engine {
namespace {

// Drives the consent service inside a whole engine: a test picks a configuration, sends a request
// for a component, steps a frame and then inspects the answers that the callbacks have gathered in
// the fixture. A full pass runs update, load, show, dismiss, with a frame after a request before
// its answer can be read. An error is an optional string, so an empty one means success. The
// component passed as owner decides whether an answer is delivered at all, which the last test
// relies on.
struct Asker : Behaviour {};

class ConsentTest : public ::testing::Test {
 protected:
  ConsentTest() : consent(engine.consent()) { owner = engine.world().CreateObject("Asker")->AddComponent<Asker>(); }

  // Updates and keeps the answer in `updated`.
  void Update(const ConsentRequestParameters& request = {}) {
    consent.Update(*owner, request, [this](const ConsentError& e) { updated.push_back(e); });
  }
  void Load() {
    consent.LoadConsentForm(*owner, [this](ConsentFormPtr f, const ConsentError& e) {
      // A failed load brings a null form, so this also overwrites a form kept from an earlier
      // load.
      form = std::move(f);
      loaded.push_back(e);
    });
  }
  void Show() {
    // The form goes in as it stands, null included; showing before any load is how the error
    // answer is provoked.
    consent.ShowConsentForm(*owner, form, [this](const ConsentError& e) { dismissed.push_back(e); });
  }

  // Must stay above the reference below: members are initialised in declaration order, and the
  // reference is bound to a service taken from this engine.
  Engine engine;
  Consent& consent;
  Asker* owner = nullptr;
  // Answers are appended, not overwritten, so the size tells how often a callback ran. Tests clear
  // a vector before counting again.
  std::vector<ConsentError> updated, loaded, dismissed;
  ConsentFormPtr form;
};

TEST_F(ConsentTest, EachConfigurationAnswersItsWay) {
  using S = ConsentStatus;
  // The flags are separate because the steps fail separately: "load-error" updates well and
  // reports a form, yet loading it fails, while "no-form" updates well and has nothing to load.
  const struct {
    const char* name;
    bool updateOk;
    bool formAvailable;
    bool loadOk;
    S status;  // after the update
  } cases[] = {
      {"required", true, true, true, S::Required},        {"not-required", true, true, true, S::NotRequired},
      {"obtained", true, true, true, S::Obtained},        {"unknown", true, true, true, S::Unknown},
      {"no-form", true, false, false, S::NotRequired},    {"update-error", false, false, false, S::Unknown},
      {"load-error", true, true, false, S::Required},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto config = ConsentConfigNamed(c.name);
    ASSERT_TRUE(config);
    consent.Configure(*config);
    // The cases share one engine, so status and answers of the previous case must go first;
    // without the clearing below, the second case would count two updates instead of one.
    consent.Reset();
    updated.clear();
    loaded.clear();
    form = nullptr;

    Update();
    EXPECT_TRUE(updated.empty()) << "never inside the call";
    engine.Frames(1);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(!updated[0].has_value(), c.updateOk);
    EXPECT_EQ(consent.IsConsentFormAvailable(), c.formAvailable);
    EXPECT_EQ(consent.consentStatus(), c.status);

    // Load is called even where no form is available, since that request must still be answered,
    // with an error.
    Load();
    EXPECT_TRUE(loaded.empty()) << "never inside the call";
    engine.Frames(1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(!loaded[0].has_value(), c.loadOk);
    EXPECT_EQ(form != nullptr, c.loadOk);
  }
  EXPECT_FALSE(ConsentConfigNamed("maybe"));
  EXPECT_EQ(ConsentConfigNamed("not-required")->status, ConsentConfig{}.status) << "the default";
  EXPECT_STREQ(ConsentStatusName(S::NotRequired), "NotRequired");
}

TEST_F(ConsentTest, TheFormStaysOnShowUntilDismissedAndTheConsentIsStored) {
  consent.Configure(*ConsentConfigNamed("required"));
  Update();
  engine.Frames(1);
  Load();
  engine.Frames(1);
  ASSERT_TRUE(form);

  EXPECT_FALSE(consent.Dismiss()) << "nothing on show yet";
  Show();
  EXPECT_TRUE(consent.formShown());
  EXPECT_TRUE(engine.log().Contains("consent form shown"));
  Show();  // a second form while one is on show
  engine.Advance(5);
  // This answer belongs to the second Show; the callback of the first stays pending until the
  // dismissal.
  ASSERT_EQ(dismissed.size(), 1u) << "only the refusal, however long the player waits";
  EXPECT_NE(dismissed[0].value_or("").find("already on show"), std::string::npos);
  EXPECT_EQ(consent.formsShown(), 1);

  dismissed.clear();
  // Dismissing hides the form and stores the consent within the call; the callback alone waits for
  // a frame.
  ASSERT_TRUE(consent.Dismiss());
  EXPECT_FALSE(consent.formShown());
  EXPECT_TRUE(dismissed.empty()) << "the answer comes on the next frame";
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
  engine.Frames(1);
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_FALSE(dismissed[0]);

  // The stored consent outlives an update; a reset forgets it.
  Update();
  engine.Frames(1);
  // The configuration by itself would give Required, as it does after the reset below, so Obtained
  // here can come only from the stored consent.
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
  consent.Reset();
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(consent.IsConsentFormAvailable());
  Update();
  engine.Frames(1);
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
  EXPECT_EQ(consent.resets(), 1);
}

TEST_F(ConsentTest, ShowingNoFormAndAFailedDismissalAnswerErrors) {
  Show();  // nothing loaded
  engine.Frames(1);
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_TRUE(dismissed[0]);
  EXPECT_FALSE(consent.formShown());

  ConsentConfig c = *ConsentConfigNamed("required");
  c.dismissError = "the form could not be closed";
  consent.Configure(c);
  Update();
  engine.Frames(1);
  Load();
  engine.Frames(1);
  dismissed.clear();
  Show();
  // Dismiss returns true because a form was on show, not because closing it worked; the failure
  // reaches the callback and the status stays Required.
  ASSERT_TRUE(consent.Dismiss());
  engine.Frames(1);
  ASSERT_EQ(dismissed.size(), 1u);
  EXPECT_EQ(dismissed[0], std::optional<std::string>("the form could not be closed"));
  EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required) << "no consent stored";
}

TEST_F(ConsentTest, AnswersEndWithTheComponentThatAsked) {
  consent.Configure(*ConsentConfigNamed("required"));
  Update();
  // No frame has run since the update, so its answer is still pending when the asker goes.
  engine.world().Destroy(&owner->gameObject());
  engine.Frames(2);
  EXPECT_TRUE(updated.empty());

  // A form shown by a component that is gone: the player can still dismiss it, nobody is told.
  owner = engine.world().CreateObject("Asker")->AddComponent<Asker>();
  Update();
  engine.Frames(1);
  Load();
  engine.Frames(1);
  Show();
  engine.world().Destroy(&owner->gameObject());
  engine.Frames(1);
  EXPECT_TRUE(consent.Dismiss());
  engine.Frames(2);
  EXPECT_TRUE(dismissed.empty());
}

}  // namespace
}  // namespace engine
