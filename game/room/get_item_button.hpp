#pragma once
// The pick-up hotspot: a tap takes an item still lying in the room (or used up and back), by
// event, tool and bar rules, then tells the room objects and a gimmick. Idle while the move lock
// is on; rules and a delay decide whether it takes taps.
#include <string>

#include "engine/scene/registry.hpp"
#include "game/room/hotspot.hpp"

namespace game {

class GetItemButton : public HotspotMessages {
 public:
  static void Describe(engine::TypeInfo<GetItemButton>& t);

  void Awake() override;

  void OnGetItemButton();

  // Settings.
  int m_ItemNo = 0;
  bool m_OnEvent = false;
  int m_EventNo = 0;
  bool m_OnUseItem = false;
  int m_UseItemNo = 0;
  bool m_OnDeleteUseItem = false;
  bool m_OnEndEvent = false;
  int m_EndEventNo = 0;
  bool m_OnNotGetEvent = false;
  int m_NotGetEventNo = 0;
  bool m_OnMoveScreen = false;
  int m_MoveScreenNo = 0;
  bool m_OnDisableRaycast = false;
  int m_DisableEventNo = 0;
  bool m_OnDelayEnable = false;
  float m_OnDelayEnableTime = 0;
  bool m_OnEnableEvent = false;
  int m_EnableEventNo = 0;

 private:
  bool Refused() const;
  bool Disabled() const;
};

}  // namespace game
