#pragma once
// A hotspot that uses the selected item on something: it may delete the item, save an event,
// start a scripted scene, send messages and move on after a delay. Acts under the move lock.
#include <string>

#include "engine/scene/registry.hpp"
#include "game/room/hotspot.hpp"

namespace game {

class UseItemButton : public HotspotMessages {
 public:
  static void Describe(engine::TypeInfo<UseItemButton>& t);

  void OnUseItemButton();

  // Settings.
  int m_ItemNo = 0;
  bool m_OnDeleteItem = true;
  bool m_OnDeleteCheckEvent = false;
  int m_DeleteCheckEventNo = 0;
  bool m_OnEvent = false;
  int m_EventNo = 0;
  bool m_OnSkipEvent = false;
  int m_SkipEventNo = 0;
  bool m_OnUseItemSound = false;
  std::string m_UseItemSoundName;
  bool m_OnLockSound = false;
  std::string m_SoundName = "PlayLockKeySound";
  bool m_OnCinemaMode = false;
  bool m_OnMoveScreen = false;
  int m_MoveScreenNo = 0;
  float m_MoveScreenDelayTime = 0;
};

}  // namespace game
