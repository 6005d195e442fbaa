#include "game/hints/hint_button.hpp"

#include "engine/scene/object.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/front_button.hpp"

namespace game {

void HintButton::OnHintButton() {
  if (ApplicationController::onMoveLock) return;
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", gameObject().Find("Image"), {kPunch, kPunchSeconds}, [this] {
    m_OnButton = false;  // first: a fault in the hub must not leave the button dead
    SendToTag("UIController", "DispHintBoard");
  });
}

}  // namespace game
