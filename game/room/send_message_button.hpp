#pragma once
// A hotspot that sends a configured message (to a tag, the room or a gimmick), at most once per
// interval or once per visit, by event rules. Acts under the move lock.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SendMessageButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<SendMessageButton>& t);

  void OnSendMessageButton();

  // Settings.
  bool m_OnRoomController = false;
  std::string m_SendTag;
  std::string m_SendMessage;
  float m_IntervalTime = 0;
  bool m_OnNoSendEvent = false;
  int m_NoSendEventNo = 0;
  bool m_OnSendTriggerEvent = false;
  int m_SendTriggerEventNo = 0;
  bool m_OnOneSend = false;
  bool m_OnMoveSereenEvent = false;
  int m_MoveSereenEventNo = 0;
  int m_MoveSereenNo = 0;
  bool m_OnShikakeObjSendMessage = false;
  std::string m_ShikakeObjName;
  std::string m_ShikakeObjSendMessage;

  // Run-time state: busy.
  bool m_OnButton = false;
};

}  // namespace game
