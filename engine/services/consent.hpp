#pragma once
// The consent-management service: whether privacy-consent rules apply to the player, the
// consent form and the player's answer to it.
//
//   engine().consent().Update(*this, request, [this](const engine::ConsentError& error) { ... });
//
// Rules (tests rely on them):
// - Every answer comes on a later frame, never inside the call: it is a delayed step of the
//   component that asked, so it ends silently with that component.
// - The answers come from the configuration (ConsentConfig), read when a call is made: an update
//   answers ok or its error and then tells whether a form is available and the status; a load
//   answers the form or its error.
// - A shown form stays on show until the player dismisses it (Dismiss: the terminal's
//   `consent dismiss`); the dismissal answers on the next frame, and the player's consent is then
//   stored: the status reads obtained until the stored consent is reset.
// - The service records what it was asked (requests, resets, forms shown), as tests read it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {

class Behaviour;
class Engine;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// "Unknown", "NotRequired", "Required", "Obtained".
const char* ConsentStatusName(ConsentStatus status);

// Where a test device pretends to be.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
  bool operator==(const ConsentDebugSettings&) const = default;
};

struct ConsentRequestParameters {
  ConsentDebugSettings debugSettings;
  bool tagForUnderAgeOfConsent = false;
  bool operator==(const ConsentRequestParameters&) const = default;
};

// The error of an answer; empty when the step succeeded.
using ConsentError = std::optional<std::string>;

// A loaded form; shown by handing it back to the service.
struct ConsentForm {
  unsigned long long id = 0;
};
using ConsentFormPtr = std::shared_ptr<const ConsentForm>;

// What the service answers.
struct ConsentConfig {
  ConsentStatus status = ConsentStatus::NotRequired;  // what an update finds without stored consent
  bool formAvailable = true;
  std::string updateError;   // not empty: the update fails with this text
  std::string loadError;     // not empty: loading the form fails with this text
  std::string dismissError;  // not empty: the dismissal answers with this error (tests only)
};

// The configuration named by `escape --consent`: "required", "not-required", "obtained" and
// "unknown" (the update answers ok, a form is available and loads with that status), "no-form"
// (the update answers ok without a form), "update-error" and "load-error" (that step fails).
std::optional<ConsentConfig> ConsentConfigNamed(std::string_view name);
// The names ConsentConfigNamed knows, for usage texts: "required|not-required|...".
const char* ConsentConfigNames();

class Consent {
 public:
  using Done = std::function<void(const ConsentError& error)>;
  using Loaded = std::function<void(ConsentFormPtr form, const ConsentError& error)>;

  explicit Consent(Engine& engine) : engine_(engine) {}
  Consent(const Consent&) = delete;
  Consent& operator=(const Consent&) = delete;

  // Changes the answers of the calls made from now on.
  void Configure(ConsentConfig config) { config_ = std::move(config); }
  const ConsentConfig& config() const { return config_; }

  // Forgets the stored consent and what the last update found.
  void Reset();
  void Update(Behaviour& owner, const ConsentRequestParameters& request, Done done);
  // What the last answered update found (false and Unknown before any).
  bool IsConsentFormAvailable() const { return formAvailable_; }
  ConsentStatus consentStatus() const { return status_; }
  void LoadConsentForm(Behaviour& owner, Loaded done);
  // Shows `form` until the player dismisses it; a missing form, or a form while another is on
  // show, answers an error on the next frame.
  void ShowConsentForm(Behaviour& owner, const ConsentFormPtr& form, Done dismissed);

  // The player's side.
  bool formShown() const { return shown_.has_value(); }
  // Dismisses the form on show (false when none is): the player has consented.
  bool Dismiss();

  // What the service was asked.
  const std::vector<ConsentRequestParameters>& requests() const { return requests_; }
  int resets() const { return resets_; }
  int formsShown() const { return formsShown_; }

 private:
  struct Shown {
    CRef<Behaviour> owner;
    Done dismissed;
  };
  // `fn` on the next frame, as a step of `owner`.
  void Later(Behaviour& owner, std::function<void()> fn);

  Engine& engine_;
  ConsentConfig config_;
  bool consented_ = false;  // the stored consent of the player
  bool formAvailable_ = false;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<Shown> shown_;
  unsigned long long nextFormId_ = 1;
  std::vector<ConsentRequestParameters> requests_;
  int resets_ = 0;
  int formsShown_ = 0;
};

}  // namespace engine
