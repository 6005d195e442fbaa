/*
 * Plays the tap sound and punches the close picture, then closes the board from the press's
 * callback.
 */
#include "game/frontend/special_thanks_board.hpp"

#include "engine/scene/object.hpp"
#include "game/frontend/front_button.hpp"

namespace game {

void SpecialThanksBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", gameObject().Find("CloseButton/CloseImage"), Punch{},
              [this] { CloseBoard(*this); });
}

}  // namespace game
