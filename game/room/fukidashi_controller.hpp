#pragma once
// A character's speech bubble asking for an item: it grows in three steps after entry unless the
// item has been handed over, and a tap with that item selected hands it over.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/coroutine.hpp"

namespace game {

class FukidashiController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<FukidashiController>& t);

  void Awake() override;

  void OnItemButton();

  // Settings.
  int m_EventNo = 0;
  int m_WatasuItemNo = 0;
  bool m_OnSendMessage = false;
  std::string m_TagName;
  std::string m_SendMessage;
  bool m_OnMoveScreen = false;
  int m_ScreenNo = 0;
  float m_DelayTime = 0;

  // Found on creation.
  engine::Ref m_FukidashiObj;
  engine::Ref m_FukidashiImage1Obj;
  engine::Ref m_FukidashiImage2Obj;
  engine::Ref m_FukidashiImage3Obj;

 private:
  engine::Co BubbleSequence();
  // True (and the bubble hidden) once the item has been handed over.
  bool HandedOver();
};

}  // namespace game
