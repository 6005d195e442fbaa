#pragma once
// The title's consent button (shown only when the consent check offers it): shows the consent
// form again. No tap sound, no punch; its guard holds until the form's answer comes.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class GDPRConsentFormButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GDPRConsentFormButton>& t) {
    t.Message("OnGDPRConsentFormButton", &GDPRConsentFormButton::OnGDPRConsentFormButton);
  }
  void OnGDPRConsentFormButton();
  bool m_OnButton = false;
};

}  // namespace game
