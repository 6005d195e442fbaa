#pragma once
// The tester's skip board: button k erases the saved game, replays checkpoints 1 to k (the
// progress of a player about to do step k), saves that and returns to the title, from where the
// tester continues. Buttons 1..32 are on page "P1Obj", 33..64 on page "P2Obj"; a button without a
// checkpoint is hidden.
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

// One step of the game's progress: the label of its button, then what a player has done by the
// time the step is reached, applied in this order.
struct SkipCheckpoint {
  const char* label;  // "\n" is a line break
  std::initializer_list<int> events;
  std::initializer_list<int> itemsGot;
  std::initializer_list<int> itemsUsedUp;
};

class TestSkipBoard : public engine::Behaviour {
 public:
  static constexpr int kButtonCount = 64;
  static constexpr int kPageSize = 32;

  // Checkpoint k is entry k - 1; buttons past the end have none.
  static const std::array<SkipCheckpoint, 39>& Checkpoints();

  static void Describe(engine::TypeInfo<TestSkipBoard>& t);

  void Awake() override;

  void OnNextP2Button();
  void OnBackP1Button();
  void OnButtonProc(int k);
  void OnCloseButton();

  // The bar rules of the skip, on the in-memory state.
  // The item is held: the bar is packed to the front, then the item takes the first empty slot.
  static void GetStateItem(int item);
  // The item is used up: the first slot holding it empties, the others stay where they are.
  static void DeleteItemState(int item);
  static void PutItemState(int item);
  // Writes the progress (events, items, bar) and "SaveGameOn" = 1, then saves once.
  void SetGameState();

  std::array<std::function<void()>, kButtonCount> funcArray;
  std::array<std::string, kButtonCount> m_ButtonName;
  engine::Ref m_CloseImageObj;
  bool m_OnButton = false;
  engine::Ref m_P1Obj;
  engine::Ref m_P2Obj;

 private:
  template <int K>
  void OnSkipButton() {
    OnButtonProc(K);
  }
  template <std::size_t... I>
  static void SkipButtons(engine::TypeInfo<TestSkipBoard>& t, std::index_sequence<I...>) {
    (t.Message("OnSkipButton" + std::to_string(I + 1), &TestSkipBoard::template OnSkipButton<static_cast<int>(I) + 1>),
     ...);
  }
  static void ApplyCheckpoint(const SkipCheckpoint& checkpoint);
  static void EmptyFirstSlotOf(int item, int state);
};

}  // namespace game
