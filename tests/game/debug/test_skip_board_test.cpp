// The tester's skip board on the game's own content, in a debug build: each button replaces the
// saved game by the progress just before its step and returns to the title; its labels, its two
// pages, its close button, and the bar rules of the skip.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/debug/test_skip_board.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;
using Item = Const::ItemInfo;

constexpr const char* kBoard = "CanvasUI/PanelCanvas/TestSkipBoard";

// A flag string with the listed events set.
std::string Flags(std::initializer_list<std::pair<int, int>> ranges) {
  std::string out(128, '0');
  for (auto [from, to] : ranges) {
    for (int e = from; e <= to; ++e) out[static_cast<std::size_t>(e)] = '1';
  }
  return out;
}

// An item string written as runs of one digit.
std::string Runs(std::initializer_list<std::pair<char, int>> runs) {
  std::string out;
  for (auto [digit, count] : runs) out.append(static_cast<std::size_t>(count), digit);
  return out;
}

struct AudioMessages {
  static constexpr std::array<const char*, 1> kMessages{"PlaySystemButtonTapSound"};
};
using AudioRecorder = test::Recorder<AudioMessages>;

class TestSkipBoardTest : public ::testing::Test {
 protected:
  TestSkipBoardTest() { AudioRecorder::journal = &journal; }
  ~TestSkipBoardTest() override {
    h.reset();
    AudioRecorder::journal = nullptr;
  }
  void SetUp() override {
    h.reset();  // one game at a time: the state is class-wide
    test::HarnessOptions options;
    options.device.isDebugBuild = true;
    h = std::make_unique<GameHarness>(std::move(options));
    ASSERT_TRUE(h->Boot());
    h->Find("AudioMixerController")->AddComponent<AudioRecorder>();
  }
  // A game in progress whose every progress key is saved, the skip board open over it.
  void OpenOverAGameInProgress() {
    ASSERT_TRUE(h->Tap("CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj/StartButton").fired);
    h->Advance(0.25);
    App::eventInfo[90] = App::eventInfo[3] = true;
    App::itemInfo[9] = Item::GET_ITEM;
    App::itemTBL[0] = 9;
    App::hintInfo[3] = App::answerInfo[3] = true;
    App::utsuwaItem1 = 1;
    App::pachinkoTama = Const::PachinkoTama::ISHI;
    App::keyPos[0] = 2;
    App::WriteProgress(h->store(), App::kLiveKeys);
    h->store().Save();
    ASSERT_TRUE(h->Send("UIController", "DispTestSkipBoard"));
    h->Frames(1);
    ASSERT_TRUE(h->IsShown(kBoard));
  }
  void TapSkip(int k) {
    const std::string page = k <= 32 ? "/P1Obj/" : "/P2Obj/";
    if (k > 32) {
      ASSERT_TRUE(h->Tap(std::string(kBoard) + "/P1Obj/NextP2Button").fired);
    }
    ASSERT_TRUE(h->Tap(kBoard + page + "SkipButton" + std::to_string(k)).fired) << k;
    h->Frames(1);
  }
  std::string TextOf(const std::string& path) const {
    const engine::Object* o = h->Find(path);
    const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(no text at " + path + ")";
  }

  std::unique_ptr<GameHarness> h;
  std::vector<std::string> journal;
};

TEST_F(TestSkipBoardTest, SkipWritesTheProgressBeforeTheStepAndContinuesThere) {
  // The whole strings where the progress is long: the forest's start and the cleared game.
  const std::string events10 = Flags({{1, 27}, {40, 40}, {42, 42}});
  const std::string items10 = Runs({{'0', 1}, {'1', 1}, {'9', 9}, {'0', 10}, {'1', 1}, {'0', 38}});
  const std::string events39 = Flags({{0, 52}, {54, 61}, {63, 86}, {88, 89}, {91, 99}, {101, 124}});
  const std::string items39 =
      Runs({{'0', 1}, {'9', 20}, {'1', 1}, {'9', 4}, {'0', 1}, {'9', 13}, {'0', 1}, {'9', 3}, {'0', 16}});
  const struct {
    int k;
    std::string eventInfo;  // the whole string; empty: only `set` and `unset` are checked
    std::vector<int> set, unset;
    std::string itemInfo;                    // likewise, with `items`
    std::vector<std::pair<int, int>> items;  // item, state
    std::vector<int> bar;                    // the first slots; the rest are empty
    int start;                               // the screen a continue starts on
  } cases[] = {
      {1, Flags({}), {}, {}, std::string(60, '0'), {}, {}, 100},
      {10, events10, {}, {}, items10, {}, {1, 99, 99, 99, 99, 99, 21}, 300},
      {11, "", {29, 30}, {28}, "", {}, {1, 99, 99, 99, 99, 99, 21}, 390},
      {17, "", {48, 49}, {50}, "", {{17, Item::DELETE_ITEM}, {22, Item::GET_ITEM}}, {21, 22, 11, 12}, 500},
      // The fall and the lever come with the second bottle; the lever used up the light.
      {24, "", {67, 68, 69, 122, 123}, {70, 124}, "", {{27, Item::DELETE_ITEM}, {28, Item::DELETE_ITEM}}, {21, 23}, 500},
      {27, "", {75, 115, 116, 117}, {76}, "", {{43, Item::GET_ITEM}}, {21, 23, 31, 32, 43}, 500},
      {39, events39, {}, {}, items39, {}, {21}, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.k));
    SetUp();
    OpenOverAGameInProgress();
    h->memoryStore()->ResetCounters();
    TapSkip(c.k);
    EXPECT_EQ(h->memoryStore()->saves(), 2) << "one for the erase, one for the written state";
    EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
    EXPECT_EQ(h->Find(kBoard), nullptr);
    EXPECT_EQ(h->screenNo(), 0);
    EXPECT_TRUE(h->IsShown("CanvasUI/TitleUIObj"));

    const engine::Store& store = h->store();
    const std::string events = *store.GetString("EventInfo");
    const std::string items = *store.GetString("ItemInfo");
    if (!c.eventInfo.empty()) {
      EXPECT_EQ(events, c.eventInfo);
    }
    if (!c.itemInfo.empty()) {
      EXPECT_EQ(items, c.itemInfo);
    }
    for (int e : c.set) EXPECT_EQ(events[static_cast<std::size_t>(e)], '1') << "event " << e;
    for (int e : c.unset) EXPECT_EQ(events[static_cast<std::size_t>(e)], '0') << "event " << e;
    for (auto [item, state] : c.items) EXPECT_EQ(items[static_cast<std::size_t>(item)], '0' + state) << "item " << item;
    for (int slot = 0; slot < App::kSlotCount; ++slot) {
      const int want = slot < static_cast<int>(c.bar.size()) ? c.bar[static_cast<std::size_t>(slot)] : 99;
      EXPECT_EQ(store.GetInt(Const::PlayerPrefsKey::Item[static_cast<std::size_t>(slot)]), want) << "slot " << slot;
    }
    EXPECT_EQ(store.GetInt("SaveGameOn"), 1);
    EXPECT_EQ(App::saveGameOn, Const::SaveGame::DATA_ARI);
    for (const char* key : {"HintInfo", "AnswerInfo", "UtsuwaItem", "PachinkoTama", "KeyPos"}) {
      EXPECT_FALSE(store.HasKey(key)) << key;
    }
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();

    ASSERT_TRUE(h->Tap("CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj/LoadButton").fired);
    h->Advance(0.25);
    EXPECT_EQ(h->screenNo(), c.start);
    EXPECT_EQ(App::itemTBL[0], c.bar.empty() ? 99 : c.bar[0]);
  }
}

TEST_F(TestSkipBoardTest, BoardLabelsTheCheckpointButtonsOnTwoPages) {
  ASSERT_TRUE(h->Send("UIController", "DispTestSkipBoard"));
  h->Frames(1);
  const std::string board = kBoard;
  const engine::Object* root = h->Find(board);
  const auto* skip = root->GetComponent<TestSkipBoard>();
  ASSERT_NE(skip, nullptr);
  // As shown, a "\n" breaking the line; 40 and on have none.
  const struct {
    int k;
    const char* label;
  } labels[] = {{1, "オノの\n取得"}, {5, "ヤドカリ"}, {24, "メッセージ\nボトル②"}, {33, "順番押し\nツボ"},
                {39, "全クリア"},    {40, ""},        {64, ""}};
  for (const auto& l : labels) {
    EXPECT_EQ(skip->m_ButtonName[static_cast<std::size_t>(l.k - 1)], l.label) << l.k;
  }
  EXPECT_EQ(TextOf(board + "/P1Obj/SkipButton1/Text"), "オノの\n取得");
  EXPECT_EQ(TextOf(board + "/P2Obj/SkipButton39/Text"), "全クリア");

  EXPECT_TRUE(h->IsShown(board + "/P1Obj/SkipButton32"));
  EXPECT_FALSE(h->IsShown(board + "/P2Obj"));
  ASSERT_TRUE(h->Tap(board + "/P1Obj/NextP2Button").fired);
  EXPECT_FALSE(h->IsShown(board + "/P1Obj"));
  for (int k = 33; k <= 64; ++k) {
    EXPECT_EQ(h->IsShown(board + "/P2Obj/SkipButton" + std::to_string(k)), k <= 39) << k;
  }
  ASSERT_TRUE(h->Tap(board + "/P2Obj/BackP1Button").fired);
  EXPECT_TRUE(h->IsShown(board + "/P1Obj/SkipButton1"));
  EXPECT_FALSE(h->IsShown(board + "/P2Obj"));

  ASSERT_TRUE(h->Send("UIController", "DispTestSkipBoard"));
  EXPECT_EQ(h->Find("CanvasUI/PanelCanvas")->Children().size(), 2u) << "a new board on every call";
  // A button past the last checkpoint, reached by its message: the empty procedures do nothing.
  h->world().Send(h->Find(board), "OnSkipButton50");
  h->Frames(1);
  EXPECT_EQ(h->store().GetString("EventInfo")->substr(118, 4), "1111");
  EXPECT_EQ(h->store().GetInt("SaveGameOn"), 1);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(TestSkipBoardTest, CloseIgnoresASecondTapDuringItsPulse) {
  ASSERT_TRUE(h->Send("UIController", "DispTestSkipBoard"));
  h->Frames(1);
  const std::string close = std::string(kBoard) + "/CloseButton/CloseImage";
  journal.clear();
  ASSERT_TRUE(h->Tap(close).fired);
  h->Advance(0.1);
  ASSERT_TRUE(h->Tap(close).fired);
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_NE(h->Find(kBoard), nullptr) << "it waits for the pulse";
  h->Advance(0.2);
  EXPECT_EQ(h->Find(kBoard), nullptr);
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_FALSE(h->store().HasKey("SaveGameOn")) << "closing skips nothing";
}

TEST_F(TestSkipBoardTest, BarRulesOfTheSkip) {
  App::itemTBL = {5, 99, 7, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 8};
  TestSkipBoard::GetStateItem(3);  // packed first, then the first empty slot
  EXPECT_EQ(App::itemTBL[0], 5);
  EXPECT_EQ(App::itemTBL[1], 7);
  EXPECT_EQ(App::itemTBL[2], 8);
  EXPECT_EQ(App::itemTBL[3], 3);
  EXPECT_EQ(App::itemTBL[19], 99);
  TestSkipBoard::DeleteItemState(7);  // a hole, no packing
  EXPECT_EQ(App::itemTBL[1], 99);
  EXPECT_EQ(App::itemTBL[2], 8);
  EXPECT_EQ(App::itemInfo[7], Item::DELETE_ITEM);
  TestSkipBoard::PutItemState(8);
  EXPECT_EQ(App::itemTBL[2], 99);
  EXPECT_EQ(App::itemInfo[8], Item::PUT_ITEM);
  TestSkipBoard::DeleteItemState(44);  // never held: the state only
  EXPECT_EQ(App::itemInfo[44], Item::DELETE_ITEM);

  // A full bar: the item is held, no slot is written, and the fault is logged.
  for (int slot = 0; slot < App::kSlotCount; ++slot) App::itemTBL[static_cast<std::size_t>(slot)] = 30 + slot;
  const auto full = App::itemTBL;
  TestSkipBoard::GetStateItem(12);
  EXPECT_EQ(App::itemInfo[12], Item::GET_ITEM);
  EXPECT_EQ(App::itemTBL, full);
  EXPECT_TRUE(h->LogContains("the bar is full; item 12"));
  // A number out of range is logged and changes nothing.
  TestSkipBoard::GetStateItem(60);
  TestSkipBoard::DeleteItemState(-1);
  EXPECT_EQ(App::itemTBL, full);
  EXPECT_EQ(h->Errors().size(), 3u);
}

}  // namespace
}  // namespace game
