#pragma once
// The cave's exit door: a panel of ten key slots. Each of the four keys (items 31 to 34) counts
// only in its own slot and only after the key before it; a counted key turns and stays, any
// other lies in its slot until taken back; the fourth opens the door. Where the keys lie is saved
// ("KeyPos"), so the door looks the same after a continue. Key models are scene roots.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

class Q47ShikakeDokutsuDegutiDoor : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsuDegutiDoor";  // below "ShikakeObj"
  static constexpr int CONST_KEY_NASHI = 0;
  static constexpr int kSlots = 10;
  static constexpr int kKeys = 4;
  static constexpr int kFirstKey = 31;   // items 31..34, indices 0..3
  static constexpr int kEventOffset = 52;  // key k counts as event k + 52
  // Each key's slot, in key order.
  static constexpr std::array<int, kKeys> kKeySlot{8, 2, 3, 5};

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuDegutiDoor>& t);

  Q47ShikakeDokutsuDegutiDoor();
  void Awake() override;

  void InitProc();
  // A tap on slot `keyNo` (0..9); `onTapKeyButtonComplete` runs once the door takes the next
  // tap (not after the fourth key: the screen is left).
  void TapKeyButton(int keyNo, OwnedCallback onTapKeyButtonComplete);
  void OpenDegutiDoor();
  void UnDispDoor();

  void DeleteAllKeyObj();
  void InitKeyObjProc();
  void SetKeyPosStatusTbl();
  void SetKeyPosStatusTblProc(int itemNo, int index);
  static int GetKeyIndex(int itemNo);
  void SetKeyProc(int keyNo, int itemNo, int eventNo);
  void GetAgainKey(int keyNo);
  static bool CheckKaijoZumi(int keyNo);
  static bool CheckSeikai(int keyNo, int itemNo);
  void SaveApplicationControllerKeyPos(int keyNo, int itemNo);
  // The counted key's turn, then the next tap or, after the fourth, the door's screen.
  void SeikaiProc(int eventNo, engine::Ref keyObj);

  // Settings.
  engine::Ref m_DoorUeObj;
  engine::Ref m_DoorMigiObj;
  engine::Ref m_DoorHidariObj;
  engine::TemplateRef m_KeyPrefab;

  // Run-time state.
  std::array<glm::vec3, kSlots> m_KeyPos{};
  std::array<int, kSlots> m_KeyPosStatusTbl{};
  std::array<engine::Ref, kKeys> m_KeyObj;
  glm::vec3 m_DoorUePosBK{0.0f};
  glm::vec3 m_DoorMigiPosBK{0.0f};
  glm::vec3 m_DoorHidariPosBK{0.0f};
  OwnedCallback m_TapKeyButtonCallback;

 private:
  engine::Object* MakeKey(int slot, int index);
  void CallBack() const { m_TapKeyButtonCallback.Run(); }
  engine::Co CoSeikaiProc(int eventNo, engine::Ref keyObj);
};

// The door's close-up: ten slot buttons that forward taps to the door.
class Q47ShikakeDokutsuDegutiDoorScreen : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuDegutiDoorScreen>& t);

  void Awake() override;

  void MoveEnd();
  void ButtonProc(int keyNo);
  void TapKeyButtonCallback() { m_OnButton = false; }

  engine::CRef<Q47ShikakeDokutsuDegutiDoor> m_ShikakeDokutsuDegutiDoor;
  bool m_OnButton = false;

 private:
  template <int K>
  void OnKeyButton() {
    ButtonProc(K);
  }
  template <int... K>
  static void DescribeButtons(engine::TypeInfo<Q47ShikakeDokutsuDegutiDoorScreen>& t,
                              std::integer_sequence<int, K...>);
};

}  // namespace game
