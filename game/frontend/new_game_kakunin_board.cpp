/*
 * Passes each press, with the flag both buttons share, to PressButton as a callback; the OK work
 * erases the save before StartNewGame is sent.
 */
#include "game/frontend/new_game_kakunin_board.hpp"

#include "game/frontend/front_button.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

void NewGameKakuninBoard::OnCheckButton() {
  PressButton(*this, m_OnButton, "PlayTapSound", m_CheckButtonObj.get(), Punch{}, [this] {
    frontend::EraseAndMarkNewGame(*this);
    // This also marks the slots empty, so the new game's notebook starts without pictures.
    SendToTag("ScreenShotController", "AllDeleteFile");
    SendToTag("UIController", "StartNewGame");
    CloseBoard(*this);
  });
}

void NewGameKakuninBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_CloseButtonObj.get(), Punch{},
              [this] { CloseBoard(*this); });
}

}  // namespace game
