#pragma once
// The go-to-screen hotspot: a tap goes to its screen, or to another one by event or item rules;
// rules by events decide whether it takes taps at all. Idle while the move lock is on.
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ScreenButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ScreenButton>& t);

  void Awake() override;

  void OnScreenButton();
  // The debug switch for showing hotspot areas: a faint white when on, clear when off.
  void SetDispButtonArea();
  // Where a tap goes now.
  int TargetScreen() const;

  // Settings.
  int m_ScreenNo = 0;
  bool m_OnChangeScreenForEvent = false;
  int m_ChangeScreenEventNo = 0;
  int m_ChangeScreenNo = 0;
  bool m_OnChangeScreenForEvent2 = false;
  int m_ChangeScreenEventNo2 = 0;
  int m_ChangeScreenNo2 = 0;
  bool m_OnChangeScreenForEvent3 = false;
  int m_ChangeScreenEventNo3 = 0;
  int m_ChangeScreenNo3 = 0;
  bool m_OnNoMoveScreenForEvent = false;
  std::vector<int> m_NoMoveEventNo{0};
  bool m_OnChangeScreenForItem = false;
  int m_ItemNo = 0;
  int m_UseItemScreenNo = 0;
  bool m_OnUseItem = false;
  int m_UseItemNo = 0;
  bool m_OnEndEvent = false;
  std::vector<int> m_EndEventNo{0};
  bool m_OnEnableEvent = false;
  std::vector<int> m_EnableEventNo{0};
  bool m_OnDisableEvent = false;
  std::vector<int> m_DisableEventNo{0};
  bool m_OnEnableMultiEvent = false;
  int m_EnableMultiEventFromNo = 0;
  int m_EnableMultiEventToNo = 0;
  bool m_OnSendMessage = false;
  std::string m_SendTag;
  std::string m_SendMessage;
};

}  // namespace game
