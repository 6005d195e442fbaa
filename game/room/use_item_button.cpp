/*
 * Applies the selected item to this hotspot and runs the effects in a fixed order. Without the
 * item, a tap ends after an optional lock sound; with it, two event rules can still refuse. Then
 * come the sound, the deletion, the event, the scripted scene, the messages and the move. The
 * order matters around the event: the deletion check reads the events before it is saved, and the
 * messages go out after.
 */
#include "game/room/use_item_button.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"

namespace game {

namespace {
using App = ApplicationController;
}

void UseItemButton::Describe(engine::TypeInfo<UseItemButton>& t) {
  // Takes over the base class's description, so its entries are not listed again here.
  t.Inherit<HotspotMessages>();
  t.Setting("m_ItemNo", &UseItemButton::m_ItemNo);
  t.Setting("m_OnDeleteItem", &UseItemButton::m_OnDeleteItem);
  t.Setting("m_OnDeleteCheckEvent", &UseItemButton::m_OnDeleteCheckEvent);
  t.Setting("m_DeleteCheckEventNo", &UseItemButton::m_DeleteCheckEventNo);
  t.Setting("m_OnEvent", &UseItemButton::m_OnEvent);
  t.Setting("m_EventNo", &UseItemButton::m_EventNo);
  t.Setting("m_OnSkipEvent", &UseItemButton::m_OnSkipEvent);
  t.Setting("m_SkipEventNo", &UseItemButton::m_SkipEventNo);
  t.Setting("m_OnUseItemSound", &UseItemButton::m_OnUseItemSound);
  t.Setting("m_UseItemSoundName", &UseItemButton::m_UseItemSoundName);
  t.Setting("m_OnLockSound", &UseItemButton::m_OnLockSound);
  t.Setting("m_SoundName", &UseItemButton::m_SoundName);
  t.Setting("m_OnCinemaMode", &UseItemButton::m_OnCinemaMode);
  t.Setting("m_OnMoveScreen", &UseItemButton::m_OnMoveScreen);
  t.Setting("m_MoveScreenNo", &UseItemButton::m_MoveScreenNo);
  t.Setting("m_MoveScreenDelayTime", &UseItemButton::m_MoveScreenDelayTime);
  t.Message("OnUseItemButton", &UseItemButton::OnUseItemButton);
}

void UseItemButton::OnUseItemButton() {
  // The item is checked before the events, so the lock sound can still play after the hotspot has
  // done its work.
  if (!ItemSelected(m_ItemNo)) {
    if (m_OnLockSound) PlayRoomSound(*this, m_SoundName);
    return;
  }
  // When m_OnEvent is on, the hotspot's own event makes it work once. When it is off, this rule
  // does not stop a repeated use.
  if (m_OnEvent && EventSet(m_EventNo)) return;
  if (m_OnSkipEvent && EventSet(m_SkipEventNo)) return;
  if (m_OnUseItemSound) PlayRoomSound(*this, m_UseItemSoundName);
  // The check reads the events before this use saves its own.
  if (m_OnDeleteItem && (!m_OnDeleteCheckEvent || EventSet(m_DeleteCheckEventNo))) {
    // The check event lets one item serve two places. If each place saves its own event and checks
    // the other's, the first use finds the other event unset and keeps the item, and the second
    // deletes it.
    SendToItems(*this, "DeleteItem", m_ItemNo);
  }
  // Receivers of the messages below find this event already recorded.
  if (m_OnEvent) App::SaveEventInfoProc(m_EventNo);
  if (m_OnCinemaMode) SendToTag("UIController", "StartCinema");
  SendTagMessage();
  SendGimmickMessageLater();
  // The move buttons stay as they are until the move.
  if (m_OnMoveScreen) After(m_MoveScreenDelayTime, [this] { GoToScreen(*this, m_MoveScreenNo); });
}

}  // namespace game
