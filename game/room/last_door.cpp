/*
 * Runs the ending in a fixed order: the controls are taken away, the sound and the turn start, and
 * the game-clear message follows when the turn completes. m_Opened guards the sequence until
 * InitProc resets it.
 */
#include "game/room/last_door.hpp"

#include "engine/engine.hpp"
#include "game/room/mechanism.hpp"
#include "game/room/owner_label.hpp"

namespace game {

void LastDoor::Describe(engine::TypeInfo<LastDoor>& t) {
  t.Setting("m_OpenAngle", &LastDoor::m_OpenAngle);
  t.Setting("m_OpenTime", &LastDoor::m_OpenTime);
  t.Message("InitProc", &LastDoor::InitProc);
  t.Message("OpenTobira", &LastDoor::OpenTobira);
}

void LastDoor::Awake() { m_RotateBK = transform().localRotation(); }

void LastDoor::InitProc() {
  // Stopped without its completion, so a door reset in mid-swing does not report the game as
  // cleared.
  StopTween(m_Tween);
  transform().SetLocalRotation(m_RotateBK);
  m_Opened = false;
}

void LastDoor::OpenTobira() {
  if (m_Opened) {
    engine().log().Info(OwnerLabel(*this) + ": already open; the game ends once");
    return;
  }
  m_Opened = true;
  SendToTag("UIController", "UnDispMenuButton");
  SendToTag("PanelWall", "UnDispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", false);
  PlayRoomSound(*this, "PlayOpenDoorSound");
  // m_OpenAngle is the rotation to reach, not an amount added to the shut one.
  m_Tween = engine().tweens().RotateTo(&gameObject(), this, m_OpenAngle, m_OpenTime).OnComplete([this] {
    SendToTag("UIController", "DispGameClear");
  });
}

}  // namespace game
