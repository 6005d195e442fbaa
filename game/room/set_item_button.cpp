/*
 * Takes a placed item once and then plays out what follows. The tap is checked against the event
 * and the selected item; then the inventory is messaged, the event saved, and the optional sound,
 * message and screen change run in that order. The saved event is what makes the placement happen
 * once, as the opening check reads it at each tap.
 */
#include "game/room/set_item_button.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/records.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"

namespace game {

void SetItemButton::Describe(engine::TypeInfo<SetItemButton>& t) {
  t.Setting("m_ItemNo", &SetItemButton::m_ItemNo);
  t.Setting("m_EventNo", &SetItemButton::m_EventNo);
  t.Setting("m_OnPlaySound", &SetItemButton::m_OnPlaySound);
  t.Setting("m_PlaySoundName", &SetItemButton::m_PlaySoundName);
  t.Setting("m_OnSendMessage", &SetItemButton::m_OnSendMessage);
  t.Setting("m_SendMessageTag", &SetItemButton::m_SendMessageTag);
  t.Setting("m_SendMessage", &SetItemButton::m_SendMessage);
  t.Setting("m_OnMoveScreen", &SetItemButton::m_OnMoveScreen);
  t.Setting("m_MoveScreenNo", &SetItemButton::m_MoveScreenNo);
  t.Setting("m_DelayTime", &SetItemButton::m_DelayTime);
  t.Setting("m_OnCinema", &SetItemButton::m_OnCinema);
  t.Setting("m_ChangeItem", &SetItemButton::m_ChangeItem);
  t.Setting("m_ChangeItemNo", &SetItemButton::m_ChangeItemNo);
  t.Message("OnSetItemButton", &SetItemButton::OnSetItemButton);
}

void SetItemButton::OnSetItemButton() {
  // The checks short-circuit, so with event number 0 neither the events nor the selection is
  // looked at.
  if (m_EventNo == 0 || EventSet(m_EventNo) || !ItemSelected(m_ItemNo)) return;
  if (m_ChangeItem) {
    // The inventory has no such message: it is logged, and the item stays as it is.
    SendToTag("ItemController", "ChangeItem", ChangeItemInfo(m_ItemNo, m_ChangeItemNo));
  } else {
    SendToItems(*this, "DeleteItem", m_ItemNo);
  }
  // Saving comes before the message, so a receiver that reads the events finds the placement
  // recorded. It also comes before the delayed move, so a second tap during the wait is refused.
  ApplicationController::SaveEventInfoProc(m_EventNo);
  if (m_OnPlaySound) PlayRoomSound(*this, m_PlaySoundName);
  if (m_OnSendMessage) SendToTag(m_SendMessageTag, m_SendMessage);
  // What follows belongs to the move: m_OnCinema has no effect while m_OnMoveScreen is off.
  if (!m_OnMoveScreen) return;
  if (m_OnCinema) SendToTag("UIController", "StartCinema");
  // Sent before the delay starts, so it covers the waiting time as well.
  SendToTag("PanelWall", "UnDispMoveButton");
  // The screen number is read when the delay ends; a delay of zero or less moves within this same
  // call.
  if (m_DelayTime > 0) After(m_DelayTime, [this] { GoToScreen(*this, m_MoveScreenNo); });
  else GoToScreen(*this, m_MoveScreenNo);
}

}  // namespace game
