/*
 * Builds the state of a chosen step from a table of increments. Awake binds each table entry to a
 * function and a button label; a press runs those functions in order on the events, item states
 * and item bar that ApplicationController holds in memory. SetGameState then copies that memory to
 * the store, so it has to come after the last increment and before the title is shown.
 */
#include "game/debug/test_skip_board.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/front_button.hpp"

namespace game {

using App = ApplicationController;
using Key = Const::PlayerPrefsKey;

// Each row holds only what is new since the row before, so a row makes sense only on top of all
// earlier ones. The first is empty: button 1 gives a fresh game. The table is static, which keeps
// the entry pointers held by Awake's functions valid.
const std::array<SkipCheckpoint, 39>& TestSkipBoard::Checkpoints() {
  // label, events set, items got, items used up
  static const std::array<SkipCheckpoint, 39> table{{
      {"オノの\n取得", {}, {}, {}},
      {"オノを\n使う", {1}, {1}, {}},
      {"カメを\n助ける", {2, 3, 4}, {2, 6}, {}},
      {"数字4桁\n玉手箱", {5}, {}, {}},
      {"ヤドカリ", {6, 7, 8, 9, 10}, {7}, {}},
      {"メッセージ\nボトル①", {11, 12}, {3}, {7}},
      {"ボタン押し\nヒトデ", {13, 14, 15, 42}, {10}, {8, 9}},
      {"ボタン押し\n浮き輪", {16, 17, 18}, {4}, {10}},
      {"ひこうき\nを修理", {19, 20, 21}, {5}, {}},
      {"森スタート", {22, 23, 24, 25, 26, 27, 40}, {21}, {2, 3, 4, 5, 6}},
      {"うつわと\nゴリゴリ", {29, 30}, {}, {}},
      {"高さ合わせ\nキノコ", {28, 31, 32, 33}, {22, 11, 12, 13}, {}},
      {"火の玉\n作成", {34, 35, 36}, {14}, {1}},
      {"おばけの木", {39}, {15}, {13, 14}},
      {"図形入力\nお面", {41}, {}, {15}},
      {"ダイヤル回し\nフクロウ", {37, 38, 43, 44, 45, 46, 47}, {17}, {16}},
      {"洞窟スタート", {48, 49}, {}, {17}},
      {"ミミック", {50, 51, 54}, {20}, {11, 12, 18, 19}},
      {"ハンマー\n宝物庫", {55, 56}, {}, {20}},
      {"黄金のトリ", {57, 58, 52}, {23}, {}},
      {"石ころ\n縄ばしご", {59, 60}, {}, {24}},
      {"図形入力\nタル", {61, 63}, {}, {22, 25}},
      {"回転入力\n鉄格子", {64, 65, 66}, {27}, {}},
      // The fall (122) and the lever (123) come before the second bottle: the lever uses up the
      // light (28), and without 123 the floor of the cracked passage always gives way.
      {"メッセージ\nボトル②", {67, 68, 69, 122, 123}, {}, {27, 28}},
      {"森の宝箱", {70, 71, 72}, {31}, {29, 30}},
      {"ダイヤル\nクモの巣", {73, 74}, {32}, {}},
      {"順番押し\nタペストリー", {75, 115, 116, 117}, {43}, {}},
      {"数字入力\nカベの模様", {76, 77}, {33}, {}},
      {"文字と順番\n文字のカギ", {78, 79, 80, 81}, {34}, {}},
      {"数字入力\n図形", {83, 84, 85, 86, 124}, {}, {31, 32, 33, 34}},
      {"水路\nクランク", {88, 89, 91, 92}, {35}, {23}},
      {"順番押し\nネコ", {93, 82, 94}, {36}, {35}},
      {"順番押し\nツボ", {95, 96, 97}, {37}, {}},
      {"図形入力\n壁画", {98, 99, 101, 102}, {38}, {}},
      {"宝石を\nはめる", {103, 104, 105, 106}, {39}, {41}},
      {"高さ合わせ\nカシオペア", {107, 108, 109, 110, 111}, {}, {36, 37, 38, 39}},
      {"石板のセット", {112, 113, 114}, {42}, {}},
      {"回転入力\n時計", {118, 119, 120}, {}, {42, 43}},
      {"全クリア", {121, 0}, {}, {}},
  }};
  return table;
}

// The last call registers "OnSkipButton1" to "OnSkipButton64"; index 0 of the sequence becomes
// button 1, and each message ends in OnButtonProc with its own number.
void TestSkipBoard::Describe(engine::TypeInfo<TestSkipBoard>& t) {
  t.Setting("m_CloseImageObj", &TestSkipBoard::m_CloseImageObj);
  t.Setting("m_P1Obj", &TestSkipBoard::m_P1Obj);
  t.Setting("m_P2Obj", &TestSkipBoard::m_P2Obj);
  t.Message("OnNextP2Button", &TestSkipBoard::OnNextP2Button);
  t.Message("OnBackP1Button", &TestSkipBoard::OnBackP1Button);
  t.Message("OnButtonProc", &TestSkipBoard::OnButtonProc);
  t.Message("OnCloseButton", &TestSkipBoard::OnCloseButton);
  SkipButtons(t, std::make_index_sequence<kButtonCount>{});
}

void TestSkipBoard::Awake() {
  const auto& checkpoints = Checkpoints();
  // Fills all 64 entries before the buttons are walked, because the walk below reads the labels.
  for (std::size_t i = 0; i < funcArray.size(); ++i) {
    if (i < checkpoints.size()) {
      const SkipCheckpoint* checkpoint = &checkpoints[i];
      funcArray[i] = [checkpoint] { ApplyCheckpoint(*checkpoint); };
      m_ButtonName[i] = checkpoint->label;
    } else {
      // A function that does nothing, not an empty std::function: button 50 would run entries 0 to
      // 49, and calling an empty one throws.
      funcArray[i] = [] {};
      m_ButtonName[i].clear();
    }
  }
  engine::Log& log = engine().log();
  const std::string owner = "TestSkipBoard on '" + gameObject().name() + "'";
  for (int k = 1; k <= kButtonCount; ++k) {
    // Numbering runs on across the pages: button 33 is "P2Obj/SkipButton33".
    const std::string path = (k <= kPageSize ? "P1Obj/SkipButton" : "P2Obj/SkipButton") + std::to_string(k);
    engine::Object* button = gameObject().Find(path);
    if (button == nullptr) {
      log.Error(owner + ": no button '" + path + "'");
      continue;
    }
    const std::string& label = m_ButtonName[static_cast<std::size_t>(k - 1)];
    // An empty label marks a button past the table; with 39 checkpoints, buttons 40 to 64 are
    // hidden.
    if (label.empty()) {
      button->SetActive(false);
      continue;
    }
    engine::Object* textObj = button->Find("Text");
    engine::Text* text = textObj ? textObj->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) log.Error(owner + ": no text 'Text' on '" + path + "'");
    else text->SetText(label);
  }
  OnBackP1Button();
}

void TestSkipBoard::OnNextP2Button() {
  if (m_P1Obj) m_P1Obj->SetActive(false);
  if (m_P2Obj) m_P2Obj->SetActive(true);
}

void TestSkipBoard::OnBackP1Button() {
  if (m_P1Obj) m_P1Obj->SetActive(true);
  if (m_P2Obj) m_P2Obj->SetActive(false);
}

// Rejects a bad number before anything is erased. The erase comes first because checkpoints set
// events but never clear them, so old progress would mix with the new. For k = 3, entries 0, 1 and
// 2 run, which sets events 1 to 4 and gets items 1, 2 and 6.
void TestSkipBoard::OnButtonProc(int k) {
  if (k < 1 || k > kButtonCount) {
    engine().log().Error("TestSkipBoard: no skip button " + std::to_string(k));
    return;
  }
  SendToTag("ApplicationController", "DeleteDataProc");
  for (int i = 0; i < k; ++i) funcArray[static_cast<std::size_t>(i)]();
  SetGameState();
  SendToTag("UIController", "DispTitle");
  CloseBoard(*this);
}

void TestSkipBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_CloseImageObj.get(), Punch{},
              [this] { CloseBoard(*this); });
}

void TestSkipBoard::ApplyCheckpoint(const SkipCheckpoint& checkpoint) {
  // Events that fail IsEventNo are skipped without a log.
  for (int e : checkpoint.events) {
    if (App::IsEventNo(e)) App::eventInfo[static_cast<std::size_t>(e)] = true;
  }
  // Items are got before others are used up, so the bar needs room for both at once within a step.
  for (int item : checkpoint.itemsGot) GetStateItem(item);
  for (int item : checkpoint.itemsUsedUp) DeleteItemState(item);
}

void TestSkipBoard::GetStateItem(int item) {
  App::SetItemInfo(item, Const::ItemInfo::GET_ITEM);  // logs a number out of range
  if (!App::IsItemNo(item)) return;
  auto& bar = App::itemTBL;
  // Closes gaps while keeping the order of the held items: a bar of 1, 2, 6, empty, 3 becomes 1,
  // 2, 6, 3, empty, and new item 10 then goes into the fifth slot.
  std::stable_partition(bar.begin(), bar.end(), [](int slot) { return slot != App::kEmptySlot; });
  const auto free = std::find(bar.begin(), bar.end(), App::kEmptySlot);
  if (free == bar.end()) {
    // A static method has no engine of its own, so it logs through the bound one, if there is one.
    // The item keeps its GET_ITEM state although no slot shows it.
    if (engine::Engine* e = App::boundEngine()) {
      e->log().Error("TestSkipBoard: the bar is full; item " + std::to_string(item) + " is held outside it");
    }
    return;
  }
  *free = item;
}

// Shared by both ways an item leaves the bar, which differ only in the state recorded. The state
// is set even when no slot holds the item: checkpoint 7 uses up 8 and 9, which no checkpoint
// gives.
void TestSkipBoard::EmptyFirstSlotOf(int item, int state) {
  App::SetItemInfo(item, state);
  auto& bar = App::itemTBL;
  if (!App::IsItemNo(item)) return;
  if (const auto slot = std::find(bar.begin(), bar.end(), item); slot != bar.end()) *slot = App::kEmptySlot;
}

void TestSkipBoard::DeleteItemState(int item) { EmptyFirstSlotOf(item, Const::ItemInfo::DELETE_ITEM); }

void TestSkipBoard::PutItemState(int item) { EmptyFirstSlotOf(item, Const::ItemInfo::PUT_ITEM); }

void TestSkipBoard::SetGameState() {
  engine::Store& store = engine().store();
  store.SetString(Key::EventInfo, App::EventInfoText());
  store.SetString(Key::ItemInfo, App::ItemInfoText());
  // Empty slots are written too, so no item from an earlier save stays behind in a slot's key.
  for (std::size_t i = 0; i < App::itemTBL.size(); ++i) store.SetInt(Key::Item[i], App::itemTBL[i]);
  App::saveGameOn = Const::SaveGame::DATA_ARI;
  store.SetInt(Key::SaveGameOn, App::saveGameOn);
  store.Save();
}

}  // namespace game
