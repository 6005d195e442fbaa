/*
 * Answers consent requests from a stored configuration instead of a real dialogue. Update
 * publishes form availability and status, LoadConsentForm depends on that availability,
 * ShowConsentForm holds the form and its callback, and Dismiss records the consent. Answers all go
 * through Later, which ties them to the asking component through the scheduler.
 */
#include "engine/services/consent.hpp"

#include "engine/engine.hpp"

namespace engine {

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
    case ConsentStatus::Unknown: break;
  }
  return "Unknown";
}

std::optional<ConsentConfig> ConsentConfigNamed(std::string_view name) {
  // Each name changes only what differs from the defaults, so "no-form" still reports NotRequired.
  ConsentConfig c;
  if (name == "required") {
    c.status = ConsentStatus::Required;
  } else if (name == "not-required") {
    c.status = ConsentStatus::NotRequired;
  } else if (name == "obtained") {
    c.status = ConsentStatus::Obtained;
  } else if (name == "unknown") {
    c.status = ConsentStatus::Unknown;
  } else if (name == "no-form") {
    c.formAvailable = false;
  } else if (name == "update-error") {
    c.updateError = "the consent information could not be updated";
  } else if (name == "load-error") {
    c.status = ConsentStatus::Required;
    c.loadError = "the consent form could not be loaded";
  } else {
    return std::nullopt;
  }
  return c;
}

const char* ConsentConfigNames() { return "required|not-required|obtained|unknown|no-form|update-error|load-error"; }

void Consent::Later(Behaviour& owner, std::function<void()> fn) { engine_.scheduler().After(owner, 0, std::move(fn)); }

void Consent::Reset() {
  ++resets_;
  consented_ = false;
  formAvailable_ = false;
  status_ = ConsentStatus::Unknown;
}

void Consent::Update(Behaviour& owner, const ConsentRequestParameters& request, Done done) {
  requests_.push_back(request);
  const ConsentConfig c = config_;
  Later(owner, [this, c, done = std::move(done)] {
    // A failed update leaves the availability and status of the previous one in place.
    if (!c.updateError.empty()) {
      if (done) done(c.updateError);
      return;
    }
    formAvailable_ = c.formAvailable;
    // Stored consent is read when the answer runs, not when Update was called, so a Dismiss or
    // Reset in between counts. Both fields are set before the callback, which can therefore load a
    // form straight away.
    status_ = consented_ ? ConsentStatus::Obtained : c.status;
    if (done) done(std::nullopt);
  });
}

void Consent::LoadConsentForm(Behaviour& owner, Loaded done) {
  const ConsentConfig c = config_;
  // Only a form the last update offered can be loaded.
  const bool available = formAvailable_;
  const unsigned long long id = nextFormId_++;
  Later(owner, [c, available, id, done = std::move(done)] {
    if (!done) return;
    if (!c.loadError.empty()) {
      done(nullptr, c.loadError);
    } else if (!available) {
      done(nullptr, std::string("no consent form is available"));
    } else {
      done(std::make_shared<const ConsentForm>(ConsentForm{id}), std::nullopt);
    }
  });
}

void Consent::ShowConsentForm(Behaviour& owner, const ConsentFormPtr& form, Done dismissed) {
  // A null form is reported first, even while another form is on show.
  const char* refused = !form ? "no consent form was loaded" : shown_ ? "a consent form is already on show" : nullptr;
  if (refused != nullptr) {
    Later(owner, [refused, dismissed = std::move(dismissed)] {
      if (dismissed) dismissed(std::string(refused));
    });
    return;
  }
  ++formsShown_;
  shown_ = Shown{CRef<Behaviour>(&owner), std::move(dismissed)};
  engine_.log().Info("consent form shown");
}

bool Consent::Dismiss() {
  if (!shown_) return false;
  // Moved out before the reset, which would otherwise destroy the callback needed below.
  Shown shown = std::move(*shown_);
  shown_.reset();
  engine_.log().Info("consent form dismissed");
  ConsentError error;
  // Read at dismissal, not when the form was shown. With an error set, the form still closes but
  // consent and status stay unchanged.
  if (!config_.dismissError.empty()) {
    error = config_.dismissError;
  } else {
    consented_ = true;
    status_ = ConsentStatus::Obtained;
  }
  Behaviour* owner = shown.owner.get();
  if (owner == nullptr) return true;  // whoever asked is gone: nobody to tell
  Later(*owner, [error, dismissed = std::move(shown.dismissed)] {
    if (dismissed) dismissed(error);
  });
  return true;
}

}  // namespace engine
