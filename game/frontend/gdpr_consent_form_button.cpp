/*
 * Finds the consent controller by tag at each tap and asks it to show its form, holding the guard
 * until the callback.
 */
#include "game/frontend/gdpr_consent_form_button.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/core/consent_check.hpp"
#include "game/frontend/google_ump_controller.hpp"

namespace game {

void GDPRConsentFormButton::OnGDPRConsentFormButton() {
  if (m_OnButton) return;
  engine::Object* consentObj = world().FindWithTag(kConsentControllerTag);
  GoogleUmpController* consent = consentObj ? consentObj->GetComponent<GoogleUmpController>() : nullptr;
  if (consent == nullptr) {
    engine().log().Error(std::string("GDPRConsentFormButton: no GoogleUmpController on an object tagged '") +
                         kConsentControllerTag + "'");
    return;
  }
  // Set only once the controller is found; an earlier failure leaves the button usable.
  m_OnButton = true;
  // The answer may come after the button is gone, so the callback tests a reference instead of
  // using this. Both results are ignored, and a repeated call does no harm.
  const engine::CRef<GDPRConsentFormButton> self(this);
  consent->ShowConsentForm([self](bool, bool) {
    if (self) self->m_OnButton = false;
  });
}

}  // namespace game
