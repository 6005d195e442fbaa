/*
 * Opens a lock with the selected key, then moves on after a delay. A tap without the key ends in
 * the lock sound. With it, the unlock event is saved, the key deleted, an optional message sent
 * and the scripted scene started before the timed move.
 */
#include "game/room/use_key_button.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"

namespace game {

void UseKeyButton::Describe(engine::TypeInfo<UseKeyButton>& t) {
  t.Setting("m_ItemKeyNo", &UseKeyButton::m_ItemKeyNo);
  t.Setting("m_UnlockEventNo", &UseKeyButton::m_UnlockEventNo);
  t.Setting("m_UnlockScreenNo", &UseKeyButton::m_UnlockScreenNo);
  t.Setting("m_MoveScreenDelayTime", &UseKeyButton::m_MoveScreenDelayTime);
  t.Setting("m_OnSound", &UseKeyButton::m_OnSound);
  t.Setting("m_OnSendMessage", &UseKeyButton::m_OnSendMessage);
  t.Setting("m_SendTag", &UseKeyButton::m_SendTag);
  t.Setting("m_SendMessage", &UseKeyButton::m_SendMessage);
  t.Message("OnUseKeyButton", &UseKeyButton::OnUseKeyButton);
}

void UseKeyButton::OnUseKeyButton() {
  if (!ItemSelected(m_ItemKeyNo)) {
    // This sound has no switch; m_OnSound governs the unlock sound alone.
    PlayRoomSound(*this, "PlayLockKeySound");
    return;
  }
  if (m_OnSound) PlayRoomSound(*this, "PlayUnlockKeySound");
  // Saved before the message and the move, so the receiver and the next screen can already read
  // the lock as open.
  ApplicationController::SaveEventInfoProc(m_UnlockEventNo);
  SendToItems(*this, "DeleteItem", m_ItemKeyNo);
  if (m_OnSendMessage) SendToTag(m_SendTag, m_SendMessage);
  // The scene start is not a setting here, unlike in UseItemButton.
  SendToTag("UIController", "StartCinema");
  // Even a delay of zero goes through After, and the screen number is read when it fires.
  After(m_MoveScreenDelayTime, [this] { GoToScreen(*this, m_UnlockScreenNo); });
}

}  // namespace game
