#pragma once
// What start-up asks of the consent object (the object tagged `ConsentController`): find out
// whether consent rules apply, show the consent form where one is due, and answer on the main
// loop with (consent rules apply, the title offers the consent-form button). The answer comes
// once when the check ends without a form, and again after each dismissal of a shown form.
#include <functional>

#include "engine/scene/behaviour.hpp"

namespace game {

inline constexpr const char* kConsentControllerTag = "ConsentController";

class ConsentCheck : public engine::Behaviour {
 public:
  using Callback = std::function<void(bool onGDPR, bool onDispConsentForm)>;
  virtual void UpdateConsentInformation(Callback onUmpComplete) = 0;
};

}  // namespace game
