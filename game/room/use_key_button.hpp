#pragma once
// A lock opened with a key item: the key is used up, the unlock event saved, a scripted scene
// started, and the unlocked screen follows after a delay. Acts under the move lock.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class UseKeyButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<UseKeyButton>& t);

  void OnUseKeyButton();

  // Settings.
  int m_ItemKeyNo = 0;
  int m_UnlockEventNo = 0;
  int m_UnlockScreenNo = 0;
  float m_MoveScreenDelayTime = 1.0f;
  bool m_OnSound = true;
  bool m_OnSendMessage = false;
  std::string m_SendTag;
  std::string m_SendMessage;
};

}  // namespace game
