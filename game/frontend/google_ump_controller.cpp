/*
 * Runs the consent check as a chain of asynchronous steps: update the information, load a form,
 * show it if required, then load the next one. The caller's callback is handed from step to step,
 * and whichever step ends the chain reports through it. _consentForm keeps the loaded form for a
 * later showing, and m_OnDispConsentForm tells the load step whether a dismissal has already
 * reported.
 */
#include "game/frontend/google_ump_controller.hpp"

#include "engine/engine.hpp"

namespace game {

namespace {

// The callback is optional; calling an empty std::function would throw.
void Report(const ConsentCheck::Callback& onUmpComplete, bool onGDPR, bool onDispConsentForm) {
  if (onUmpComplete) onUmpComplete(onGDPR, onDispConsentForm);
}

}  // namespace

void GoogleUmpController::Describe(engine::TypeInfo<GoogleUmpController>& t) {
  t.Setting("m_OnEEA", &GoogleUmpController::m_OnEEA);
  t.Setting("m_OnReset", &GoogleUmpController::m_OnReset);
  t.Setting("m_TestDeviceHashedId", &GoogleUmpController::m_TestDeviceHashedId);
  t.Message("ResetConsentInformation", &GoogleUmpController::ResetConsentInformation);
}

// Any failed step ends the chain here, on the cautious side: the rules count as applying although
// the real status is not known.
void GoogleUmpController::Failed(const char* step, const std::string& error, const Callback& onUmpComplete) {
  engine().log().Warning(std::string("*** ") + step + ": " + error);
  Report(onUmpComplete, GDPR, UN_DISP_CONSENT_FORM);
}

void GoogleUmpController::ResetConsentInformation() { engine().consent().Reset(); }

void GoogleUmpController::UpdateConsentInformation(Callback onUmpComplete) {
  // The id is left out of the log: it identifies a developer's device.
  engine().log().Info("*** UpdateConsentInformation ***");
  m_OnDispConsentForm = false;
  // The reset has to precede the request, so that the update starts from cleared consent
  // information.
  if (m_OnReset) ResetConsentInformation();
  engine::ConsentRequestParameters request;
  request.debugSettings.debugGeography = m_OnEEA ? engine::DebugGeography::EEA : engine::DebugGeography::Disabled;
  if (!m_TestDeviceHashedId.empty()) request.debugSettings.testDeviceHashedIds.push_back(m_TestDeviceHashedId);
  request.tagForUnderAgeOfConsent = false;
  engine().consent().Update(*this, request, [this, onUmpComplete](const engine::ConsentError& error) {
    if (error) {
      Failed("UpdateConsentInformation", *error, onUmpComplete);
    } else if (!engine().consent().IsConsentFormAvailable()) {
      engine().log().Info("*** NO FORM ***");
      Report(onUmpComplete, NO_GDPR, UN_DISP_CONSENT_FORM);
    } else {
      LoadConsentForm(onUmpComplete);
    }
  });
}

void GoogleUmpController::LoadConsentForm(Callback onUmpComplete) {
  engine().consent().LoadConsentForm(
      *this, [this, onUmpComplete](engine::ConsentFormPtr form, const engine::ConsentError& error) {
        // The load can also end with neither an error nor a form; the text "no form" then stands
        // in for the error.
        if (error || !form) {
          Failed("LoadConsentForm", error.value_or("no form"), onUmpComplete);
          return;
        }
        // Kept in the member because both the Required case below and the consent button show it
        // through ShowConsentForm.
        _consentForm = std::move(form);
        const engine::ConsentStatus status = engine().consent().consentStatus();
        engine().log().Info(std::string("*** ConsentInformation.ConsentStatus = ") + engine::ConsentStatusName(status));
        switch (status) {
          case engine::ConsentStatus::Required:
            // Showing leads back to this load after a dismissal, so the form returns for as long
            // as the status stays Required.
            ShowConsentForm(onUmpComplete);
            break;
          case engine::ConsentStatus::NotRequired:
            Report(onUmpComplete, NO_GDPR, UN_DISP_CONSENT_FORM);
            break;
          // With consent obtained earlier, the start-up check arrives here with the flag false and
          // reports that the button is offered. After a dismissal the flag is true, and this load
          // only renews the form.
          case engine::ConsentStatus::Obtained:
            // After a dismissal the callback already told the result.
            if (!m_OnDispConsentForm) Report(onUmpComplete, GDPR, DISP_CONSENT_FORM);
            break;
          // An unknown status gets the same answer as a failed step.
          case engine::ConsentStatus::Unknown:
            Report(onUmpComplete, GDPR, UN_DISP_CONSENT_FORM);
            break;
        }
      });
}

void GoogleUmpController::ShowConsentForm(Callback onUmpComplete) {
  // Cleared for each showing, so that a dismissal of an earlier form does not count for this one.
  m_OnDispConsentForm = false;
  engine().consent().ShowConsentForm(*this, _consentForm, [this, onUmpComplete](const engine::ConsentError& error) {
    if (error) {
      Failed("ShowConsentForm", *error, onUmpComplete);
      return;
    }
    // Must be set before the reload below, whose Obtained case reads it to avoid a second report.
    m_OnDispConsentForm = true;
    Report(onUmpComplete, GDPR, DISP_CONSENT_FORM);
    // A fresh form for the consent button; one still required is shown again.
    LoadConsentForm(onUmpComplete);
  });
}

}  // namespace game
