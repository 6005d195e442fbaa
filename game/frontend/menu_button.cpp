/*
 * Ignores a tap while the move lock or its own flag is set, otherwise plays the tap sound before
 * asking for the board.
 */
#include "game/frontend/menu_button.hpp"

#include "game/core/application_controller.hpp"

namespace game {

void MenuButton::OnMenuButton() {
  if (ApplicationController::onMoveLock || m_OnButton) return;
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  m_OnButton = true;
  SendToTag("UIController", "DispMenuBoard");
  m_OnButton = false;
}

}  // namespace game
