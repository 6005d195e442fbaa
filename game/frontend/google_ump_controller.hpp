#pragma once
// The consent object's component (the object tagged `ConsentController`): runs the consent
// check through the consent service at start-up, shows the consent form where consent is
// required, and shows it again for the title's consent button. Its callback gets (consent rules
// apply, the title offers the consent button): once when the check ends without a form to show,
// and after each dismissal of a shown form.
#include <string>

#include "engine/scene/registry.hpp"
#include "engine/services/consent.hpp"
#include "game/core/consent_check.hpp"

namespace game {

class GoogleUmpController final : public ConsentCheck {
 public:
  static constexpr bool NO_GDPR = false;
  static constexpr bool GDPR = true;
  static constexpr bool UN_DISP_CONSENT_FORM = false;
  static constexpr bool DISP_CONSENT_FORM = true;

  static void Describe(engine::TypeInfo<GoogleUmpController>& t);

  void UpdateConsentInformation(Callback onUmpComplete) override;
  void LoadConsentForm(Callback onUmpComplete);
  void ShowConsentForm(Callback onUmpComplete);
  void ResetConsentInformation();

  // Settings. The test-device id is the hashed id of a developer's device (never shipped).
  bool m_OnEEA = false;
  bool m_OnReset = false;
  std::string m_TestDeviceHashedId;

  engine::ConsentFormPtr _consentForm;
  bool m_OnDispConsentForm = false;

 private:
  // The step's error, logged; the check reports consent rules assumed, no consent button.
  void Failed(const char* step, const std::string& error, const Callback& onUmpComplete);
};

}  // namespace game
