/*
 * Turns a tap into one message or, once a given event is set, into a screen change. The tap passes
 * the event gates first, then the busy flag m_OnButton, and then goes to a gimmick or a tag. The
 * flag is raised for a send and falls at once, after the interval, or not at all, depending on the
 * settings. Because the gates come before the flag, a tap they refuse does not use up a single
 * send.
 */
#include "game/room/send_message_button.hpp"

#include "engine/engine.hpp"
#include "game/room/hotspot.hpp"

namespace game {

void SendMessageButton::Describe(engine::TypeInfo<SendMessageButton>& t) {
  t.Setting("m_OnRoomController", &SendMessageButton::m_OnRoomController);
  t.Setting("m_SendTag", &SendMessageButton::m_SendTag);
  t.Setting("m_SendMessage", &SendMessageButton::m_SendMessage);
  t.Setting("m_IntervalTime", &SendMessageButton::m_IntervalTime);
  t.Setting("m_OnNoSendEvent", &SendMessageButton::m_OnNoSendEvent);
  t.Setting("m_NoSendEventNo", &SendMessageButton::m_NoSendEventNo);
  t.Setting("m_OnSendTriggerEvent", &SendMessageButton::m_OnSendTriggerEvent);
  t.Setting("m_SendTriggerEventNo", &SendMessageButton::m_SendTriggerEventNo);
  t.Setting("m_OnOneSend", &SendMessageButton::m_OnOneSend);
  t.Setting("m_OnMoveSereenEvent", &SendMessageButton::m_OnMoveSereenEvent);
  t.Setting("m_MoveSereenEventNo", &SendMessageButton::m_MoveSereenEventNo);
  t.Setting("m_MoveSereenNo", &SendMessageButton::m_MoveSereenNo);
  t.Setting("m_OnShikakeObjSendMessage", &SendMessageButton::m_OnShikakeObjSendMessage);
  t.Setting("m_ShikakeObjName", &SendMessageButton::m_ShikakeObjName);
  t.Setting("m_ShikakeObjSendMessage", &SendMessageButton::m_ShikakeObjSendMessage);
  t.Message("OnSendMessageButton", &SendMessageButton::OnSendMessageButton);
}

void SendMessageButton::OnSendMessageButton() {
  // This event outranks all that follows, the screen change included.
  if (m_OnNoSendEvent && EventSet(m_NoSendEventNo)) return;
  if (m_OnSendTriggerEvent && !EventSet(m_SendTriggerEventNo)) return;
  // The screen change neither reads nor sets the busy flag, so it still works after a single send
  // has been used up.
  if (m_OnMoveSereenEvent && EventSet(m_MoveSereenEventNo)) {
    GoToScreen(*this, m_MoveSereenNo);
    return;
  }
  // A tap while busy is dropped, not kept for later.
  if (m_OnButton) return;
  m_OnButton = true;
  // Freed first, so a missing tag that ends the tap cannot leave the hotspot busy for good.
  if (!m_OnOneSend) {
    // With an interval of 0.5, a tap at 0 sends, one at 0.3 is dropped, and one after 0.5 sends
    // again. At zero or below, the flag is already down when the message goes out.
    if (m_IntervalTime > 0) After(m_IntervalTime, [this] { m_OnButton = false; });
    else m_OnButton = false;
  }
  // The gimmick setting beats both tag settings, and m_OnRoomController in turn beats m_SendTag.
  if (m_OnShikakeObjSendMessage) SendToGimmick(*this, m_ShikakeObjName, m_ShikakeObjSendMessage);
  else SendToTag(m_OnRoomController ? "RoomController" : m_SendTag, m_SendMessage);
}

}  // namespace game
