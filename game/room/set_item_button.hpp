#pragma once
// A place where the selected item is put once: the item leaves the bar, the placement event is
// saved, and the hotspot may sound, send a message and move on. Acts under the move lock.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SetItemButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<SetItemButton>& t);

  void OnSetItemButton();

  // Settings.
  int m_ItemNo = 0;
  int m_EventNo = 0;  // 0: the hotspot never reacts
  bool m_OnPlaySound = false;
  std::string m_PlaySoundName;
  bool m_OnSendMessage = false;
  std::string m_SendMessageTag;
  std::string m_SendMessage;
  bool m_OnMoveScreen = false;
  int m_MoveScreenNo = 0;
  float m_DelayTime = 0;
  bool m_OnCinema = false;
  // Asks the inventory for "ChangeItem" instead of deleting; no inventory answers it.
  bool m_ChangeItem = false;
  int m_ChangeItemNo = 0;
};

}  // namespace game
