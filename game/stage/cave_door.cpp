/*
 * Runs a ten-slot key panel and the three door parts behind it, plus the close-up screen whose
 * buttons feed taps into it. A tap goes from ButtonProc to TapKeyButton, which either lays the
 * selected key, takes a lying key back or does nothing, and then runs the callback that frees the
 * buttons. m_KeyPosStatusTbl holds the item number per slot, while m_KeyObj holds the model per
 * key; both are rebuilt by InitProc from the saved item states, key positions and events. InitProc
 * relies on the rest positions that Awake records.
 */
#include "game/stage/cave_door.hpp"

#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using Door = Q47ShikakeDokutsuDegutiDoor;

constexpr int kLastEvent = 86;  // the fourth key: the door opens

// Both states count as lying in the door; for a key in another state the saved slot is ignored.
bool InTheDoor(int itemNo) {
  const int state = App::GetItemInfo(itemNo);
  return state == Item::PUT_ITEM || state == Item::DELETE_ITEM;
}

}  // namespace

void Door::Describe(engine::TypeInfo<Door>& t) {
  t.Setting("m_DoorUeObj", &Door::m_DoorUeObj);
  t.Setting("m_DoorMigiObj", &Door::m_DoorMigiObj);
  t.Setting("m_DoorHidariObj", &Door::m_DoorHidariObj);
  t.Setting("m_KeyPrefab", &Door::m_KeyPrefab);
  t.Message("InitProc", &Door::InitProc);
  t.Message("OpenDegutiDoor", &Door::OpenDegutiDoor);
  t.Message("UnDispDoor", &Door::UnDispDoor);
}

Q47ShikakeDokutsuDegutiDoor::Q47ShikakeDokutsuDegutiDoor() {
  // Two rows of five, top row first.
  static constexpr float kZ[] = {46.4797f, 46.5852f, 46.6921f, 46.7988f, 46.9058f};
  for (int slot = 0; slot < kSlots; ++slot) {
    // The remainder picks the column: slot 7 gives kZ[2] = 46.6921 in the lower row, right below
    // slot 2.
    m_KeyPos[static_cast<std::size_t>(slot)] = {-4.4241f, slot < 5 ? 4.75f : 4.5876f, kZ[slot % 5]};
  }
}

void Door::Awake() {
  if (engine::Object* o = NeedRef(*this, m_DoorUeObj, "m_DoorUeObj")) m_DoorUePosBK = o->transform().localPosition();
  if (engine::Object* o = NeedRef(*this, m_DoorMigiObj, "m_DoorMigiObj")) {
    m_DoorMigiPosBK = o->transform().localPosition();
  }
  if (engine::Object* o = NeedRef(*this, m_DoorHidariObj, "m_DoorHidariObj")) {
    m_DoorHidariPosBK = o->transform().localPosition();
  }
}

// Rebuilds the door from saved progress and can be called again at any time after Awake. With
// event 86 set the parts are hidden and no keys are made.
void Door::InitProc() {
  StopAllSteps();
  const bool open = App::GetEventInfo(kLastEvent);
  const std::pair<const engine::Ref*, glm::vec3> parts[] = {
      {&m_DoorUeObj, m_DoorUePosBK}, {&m_DoorMigiObj, m_DoorMigiPosBK}, {&m_DoorHidariObj, m_DoorHidariPosBK}};
  for (const auto& [part, rest] : parts) {
    engine::Object* o = part->get();
    if (o == nullptr) continue;
    // A tween left running would go on moving the part after its rest position is restored.
    engine().tweens().KillTarget(o);
    o->SetActive(!open);
    if (!open) o->transform().SetLocalPosition(rest);
  }
  DeleteAllKeyObj();
  if (open) return;
  // The table must be filled first, because InitKeyObjProc makes its models from it.
  SetKeyPosStatusTbl();
  InitKeyObjProc();
}

void Door::DeleteAllKeyObj() {
  for (auto& key : m_KeyObj) {
    if (key) world().Destroy(key.get());
    key.reset();
  }
}

void Door::SetKeyPosStatusTbl() {
  m_KeyPosStatusTbl.fill(CONST_KEY_NASHI);
  // Keys are entered in rising order, so if two are saved in one slot the lower item number keeps
  // it.
  for (int index = 0; index < kKeys; ++index) SetKeyPosStatusTblProc(kFirstKey + index, index);
}

void Door::SetKeyPosStatusTblProc(int itemNo, int index) {
  if (!InTheDoor(itemNo)) return;
  const int slot = App::GetKeyPos(index);
  const bool inRange = slot >= 0 && slot < kSlots;
  // The range test comes first so that a bad saved slot never indexes the table.
  if (inRange && m_KeyPosStatusTbl[static_cast<std::size_t>(slot)] == CONST_KEY_NASHI) {
    m_KeyPosStatusTbl[static_cast<std::size_t>(slot)] = itemNo;
    return;
  }
  // A saved slot the door cannot hold: the key goes back to the bar rather than being lost.
  StageFault(*this, "key " + std::to_string(itemNo) + " is saved in slot " + std::to_string(slot) +
                        (inRange ? ", which another key holds" : ", outside 0..9") + "; it goes back to the bar");
  App::SetKeyPos(index, Const::KeyPos::EMPTY);
  App::SaveKeyPosProc();
  // A key in the other accepted state, DELETE_ITEM, loses its saved slot but is not sent back.
  if (App::GetItemInfo(itemNo) == Item::PUT_ITEM) SendToItems(*this, "GetAgainItem", itemNo);
}

// Models are filed by key index, not by slot, so a key has at most one model: an earlier one is
// destroyed before the new one is spawned. Callers must pass a slot of 0..9 and an index of 0..3.
engine::Object* Door::MakeKey(int slot, int index) {
  auto& key = m_KeyObj[static_cast<std::size_t>(index)];
  if (key) world().Destroy(key.get());
  key = SpawnAt(*this, m_KeyPrefab, "m_KeyPrefab", m_KeyPos[static_cast<std::size_t>(slot)], {0, 0, 0});
  return key.get();
}

void Door::InitKeyObjProc() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int itemNo = m_KeyPosStatusTbl[static_cast<std::size_t>(slot)];
    if (itemNo == CONST_KEY_NASHI) continue;
    const int index = GetKeyIndex(itemNo);
    engine::Object* key = MakeKey(slot, index);
    // Counted keys stand turned in their slots.
    if (key != nullptr && index < kKeys - 1 && App::GetEventInfo(itemNo + kEventOffset)) {
      // The same pose that CoSeikaiProc reaches by turning the key 90 degrees. The fourth key is
      // left out, since its event means an open door.
      key->transform().SetLocalEulerAngles({90, 0, 0});
    }
  }
}

// Numbers outside 31..34 fall back to index 0, so the result is always a valid array index but
// does not prove that the item is a key.
int Door::GetKeyIndex(int itemNo) {
  const int index = itemNo - kFirstKey;
  return index >= 0 && index < kKeys ? index : 0;
}

void Door::TapKeyButton(int keyNo, OwnedCallback onTapKeyButtonComplete) {
  // Stored before any branch, because every path below ends in CallBack or in the coroutine that
  // may call it later.
  m_TapKeyButtonCallback = std::move(onTapKeyButtonComplete);
  if (keyNo < 0 || keyNo >= kSlots) {
    StageFault(*this, "no key slot " + std::to_string(keyNo));
    CallBack();
    return;
  }
  // A selected key takes precedence over taking one back: tapping an occupied slot with a key
  // selected changes nothing.
  for (int itemNo = kFirstKey; itemNo < kFirstKey + kKeys; ++itemNo) {
    if (!ItemSelected(itemNo)) continue;
    SetKeyProc(keyNo, itemNo, itemNo + kEventOffset);
    return;
  }
  if (m_KeyPosStatusTbl[static_cast<std::size_t>(keyNo)] != CONST_KEY_NASHI) {
    GetAgainKey(keyNo);
    return;
  }
  CallBack();
}

void Door::SetKeyProc(int keyNo, int itemNo, int eventNo) {
  auto& held = m_KeyPosStatusTbl[static_cast<std::size_t>(keyNo)];
  if (held != CONST_KEY_NASHI) {
    CallBack();
    return;
  }
  // This reference writes straight into the table, so the slot is occupied before the position is
  // saved and the model made.
  held = itemNo;
  SaveApplicationControllerKeyPos(keyNo, itemNo);
  engine::Ref key = MakeKey(keyNo, GetKeyIndex(itemNo));
  PlayRoomSound(*this, "PlayPuttingSound");
  SendToItems(*this, "PutItem", itemNo);
  if (CheckSeikai(keyNo, itemNo)) {
    // The callback is left to the coroutine here, which keeps further taps out while the key
    // turns.
    SeikaiProc(eventNo, key);
    return;
  }
  CallBack();
}

void Door::SaveApplicationControllerKeyPos(int keyNo, int itemNo) {
  // Saved by key index, then slot: key 33 laid in slot 3 is stored as position 3 of index 2.
  App::SetKeyPos(GetKeyIndex(itemNo), keyNo);
  App::SaveKeyPosProc();
}

// Judges a key at the moment it is laid. Key 33 counts in slot 3 if event 33 - 1 + 52 = 84 is set,
// meaning key 32 has counted; laid earlier, it has to be taken back and laid again. The comparison
// with kFirstKey + index rejects items that GetKeyIndex mapped to 0.
bool Door::CheckSeikai(int keyNo, int itemNo) {
  const int index = GetKeyIndex(itemNo);
  if (itemNo != kFirstKey + index || keyNo != kKeySlot[static_cast<std::size_t>(index)]) return false;
  return index == 0 || App::GetEventInfo(itemNo - 1 + kEventOffset);
}

// Tells whether the slot holds a counted key: slot 8 with event 83, slot 2 with 84, slot 3 with
// 85. Such keys cannot be taken back.
bool Door::CheckKaijoZumi(int keyNo) {
  for (int index = 0; index < kKeys - 1; ++index) {
    if (keyNo == kKeySlot[static_cast<std::size_t>(index)] && App::GetEventInfo(kFirstKey + index + kEventOffset)) {
      return true;
    }
  }
  return false;
}

// The slot must be occupied, as TapKeyButton checks. An empty one would map to index 0 and wipe
// the first key's saved position and model.
void Door::GetAgainKey(int keyNo) {
  if (CheckKaijoZumi(keyNo)) {
    CallBack();
    return;
  }
  auto& held = m_KeyPosStatusTbl[static_cast<std::size_t>(keyNo)];
  // Copied out, since held refers to the table entry that is cleared below.
  const int itemNo = held;
  const int index = GetKeyIndex(itemNo);
  SendToItems(*this, "GetAgainItem", itemNo);
  held = CONST_KEY_NASHI;
  App::SetKeyPos(index, Const::KeyPos::EMPTY);
  App::SaveKeyPosProc();
  auto& key = m_KeyObj[static_cast<std::size_t>(index)];
  if (key) world().Destroy(key.get());
  key.reset();
  CallBack();
}

void Door::SeikaiProc(int eventNo, engine::Ref keyObj) { StartCoroutine(CoSeikaiProc(eventNo, std::move(keyObj))); }

engine::Co Door::CoSeikaiProc(int eventNo, engine::Ref keyObj) {
  App::onMoveLock = true;
  // Saved before the first wait, so a rebuild by InitProc during the turn already finds the key
  // counted.
  App::SaveEventInfoProc(eventNo);
  co_await engine::Wait(0.5);
  PlayRoomSound(*this, "PlayUnlockKeySound");
  if (keyObj) engine().tweens().RotateBy(keyObj.get(), this, {90, 0, 0}, 0.2f);
  co_await engine::Wait(0.2);
  // Keys one to three end here after 0.7 seconds; the fourth goes on for another second and leaves
  // the screen without running the callback.
  if (!App::GetEventInfo(kLastEvent)) {
    App::onMoveLock = false;
    CallBack();
    co_return;
  }
  SendToTag("UIController", "UnlockLockImageNoSound");
  SendToTag("PanelWall", "UnDispMoveButton");
  co_await engine::Wait(1.0);
  GoToScreen(*this, 792);
}

void Door::OpenDegutiDoor() {
  if (!App::GetEventInfo(kLastEvent)) {
    StageFault(*this, "OpenDegutiDoor before the fourth key (event 86); the door stays");
    return;
  }
  engine::Object* top = m_DoorUeObj.get();
  if (top == nullptr || !top->activeSelf()) {
    StageFault(*this, "OpenDegutiDoor: the door has gone already");
    return;
  }
  // The keys are scene roots and would hang in the air when the door parts slide away.
  DeleteAllKeyObj();
  PlayRoomSound(*this, "PlayOpenWallSound");
  auto& tweens = engine().tweens();
  if (m_DoorMigiObj) tweens.MoveZ(m_DoorMigiObj.get(), this, 48.565f, 1.5f);
  if (m_DoorHidariObj) tweens.MoveZ(m_DoorHidariObj.get(), this, 44.816f, 1.5f);
  // The three moves take 1.5 seconds alike, so the top part's completion serves for the whole
  // door.
  tweens.MoveY(top, this, 7.213f, 1.5f).OnComplete([this] {
    UnDispDoor();
    GoToScreen(*this, 793);
  });
}

void Door::UnDispDoor() {
  Show(m_DoorUeObj, false);
  Show(m_DoorMigiObj, false);
  Show(m_DoorHidariObj, false);
}

// ---- the door's close-up -----------------------------------------------------------------

template <int... K>
void Q47ShikakeDokutsuDegutiDoorScreen::DescribeButtons(engine::TypeInfo<Q47ShikakeDokutsuDegutiDoorScreen>& t,
                                                        std::integer_sequence<int, K...>) {
  (t.Message("OnKeyButton" + std::to_string(K), &Q47ShikakeDokutsuDegutiDoorScreen::OnKeyButton<K>), ...);
}

void Q47ShikakeDokutsuDegutiDoorScreen::Describe(engine::TypeInfo<Q47ShikakeDokutsuDegutiDoorScreen>& t) {
  t.Message("MoveEnd", &Q47ShikakeDokutsuDegutiDoorScreen::MoveEnd);
  t.Message("TapKeyButtonCallback", &Q47ShikakeDokutsuDegutiDoorScreen::TapKeyButtonCallback);
  // The sequence 0..9 registers the messages OnKeyButton0 to OnKeyButton9, so the button count
  // follows kSlots.
  DescribeButtons(t, std::make_integer_sequence<int, Door::kSlots>{});
}

void Q47ShikakeDokutsuDegutiDoorScreen::Awake() {
  engine::Object* gimmick = FindGimmick(*this, Door::kPath);
  m_ShikakeDokutsuDegutiDoor = gimmick ? gimmick->GetComponent<Door>() : nullptr;
  if (gimmick != nullptr && !m_ShikakeDokutsuDegutiDoor) {
    StageFault(*this, "the gimmick 'ShikakeDokutsuDegutiDoor' has no Q47ShikakeDokutsuDegutiDoor");
  }
}

void Q47ShikakeDokutsuDegutiDoorScreen::MoveEnd() { SendToTag("UIController", "DispLockImage", true); }

void Q47ShikakeDokutsuDegutiDoorScreen::ButtonProc(int keyNo) {
  if (m_OnButton) return;
  Door* door = m_ShikakeDokutsuDegutiDoor.get();
  if (door == nullptr) return;  // reported on creation
  // Must be set before the call: TapKeyButton often runs the callback before it returns, and
  // setting the flag afterwards would leave the buttons locked.
  m_OnButton = true;
  door->TapKeyButton(keyNo, OwnedCallback{this, [this] { TapKeyButtonCallback(); }});
}

}  // namespace game
