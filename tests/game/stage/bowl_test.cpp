// The grinding bowl: what goes into its two places, the grinding and its results, the places
// kept in the store, and a board that goes in the middle of a grinding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stage/bowl.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;

constexpr const char* kBoard = "CanvasUI/ItemCanvas/ZoomItemUtsuwaCameraBoard";

class BowlTest : public test::StageTest {
 protected:
  // On a 3:4 screen the bar shows eight cells: every ingredient, the bowl, the pestle and the
  // slingshot at once.
  void SetUp() override {
    PlayOn34();
    for (const int item : {11, 12, 13, 14, 18, 19, 22}) Hold(item);
  }
  void PlayOn34(std::unique_ptr<engine::MemoryStore> store = nullptr) {
    test::HarnessOptions options;
    options.device.screenWidth = 1536;
    options.device.screenHeight = 2048;
    options.store = std::move(store);
    Play(std::move(options));
  }
  void OpenBoard() {
    ASSERT_TRUE(Select(11));
    ASSERT_TRUE(Select(11));
    h->Frames(1);
    ASSERT_NE(bowl(), nullptr);
  }
  ZoomItemUtsuwaCameraBoard* bowl() const {
    engine::Object* o = Live(kBoard);
    return o ? o->GetComponent<ZoomItemUtsuwaCameraBoard>() : nullptr;
  }
  // Taps the bowl with `item` selected (0: nothing selected).
  bool TapBowl(int item = 0) {
    if (item != 0 && !Select(item)) return false;
    return h->Tap(std::string(kBoard) + "/ItemButton").fired;
  }
  std::string Places() const { return std::to_string(App::utsuwaItem1) + std::to_string(App::utsuwaItem2); }
  // The ingredient models in the scene (not on their way out).
  std::vector<std::string> Models() const {
    std::vector<std::string> out;
    for (const char* name : {"UtsuwaFireKinokoModel", "UtsuwaFireFlowerModel", "UtsuwaSuiminKinokoModel",
                             "UtsuwaSuiminHappaModel"}) {
      if (Live(name)) out.push_back(name);
    }
    return out;
  }
};

// The results of a grinding by what lies in the places: the fire ball (bowl and pestle kept while
// the sleep ball is not made), then the sleep ball (bowl and pestle used up), smoke for a mixture,
// and nothing with one place empty. For 4 s the move lock keeps the bar still.
TEST_F(BowlTest, GrindingMakesTheBallOfTheKindOrSmoke) {
  const struct {
    int mushroom, flower;  // 0: left empty
    int ball;              // 0: smoke
    int eventNo;
    bool bowlUsedUp;
  } rows[] = {{14, 13, 15, 39, false}, {19, 18, 20, 54, true}, {14, 18, 0, 0, false}, {19, 0, 0, 0, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(std::make_pair(r.mushroom, r.flower)));
    for (const int item : {11, 12, 13, 14, 18, 19}) {
      if (h->item(item) != Item::DELETE_ITEM) continue;
      App::SetItemInfo(item, Item::NO_ITEM);
      Hold(item);
    }
    OpenBoard();
    ASSERT_TRUE(TapBowl(r.mushroom));
    if (r.flower != 0) {
      ASSERT_TRUE(TapBowl(r.flower));
    }
    EXPECT_EQ(h->item(r.mushroom), Item::GET_ITEM);  // in the bowl and still in the bar
    audio().ClearSoundLog();
    ASSERT_TRUE(TapBowl(12));
    if (r.flower == 0) {
      EXPECT_FALSE(App::onMoveLock);
      EXPECT_FALSE(bowl()->m_OnButton);  // free again at once
      EXPECT_EQ(Places(), "20");
      ASSERT_TRUE(TapBowl(22));  // with something else selected it takes the mushroom out
      EXPECT_EQ(Places(), "00");
      h->Frames(1);
      EXPECT_TRUE(Models().empty());
      ASSERT_TRUE(h->Tap(std::string(kBoard) + "/CloseButton/Image").fired);
      h->Advance(0.3);
      continue;
    }
    EXPECT_TRUE(App::onMoveLock);
    EXPECT_FALSE(h->IsShown(std::string(kBoard) + "/CloseButton"));
    EXPECT_NE(Live("UtsuwaGoriGoriModel"), nullptr);
    EXPECT_NE(Live("EffGoriGori"), nullptr);
    EXPECT_EQ(audio().CountPlays("se_gorigori"), 1);
    h->Advance(2.0);
    ASSERT_TRUE(Select(22));  // the bar takes no taps while it grinds
    EXPECT_EQ(h->item(22), Item::GET_ITEM);
    h->Advance(1.9);
    EXPECT_TRUE(App::onMoveLock);
    h->Advance(0.15);
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_EQ(Live("UtsuwaGoriGoriModel"), nullptr);
    EXPECT_EQ(Live("EffGoriGori"), nullptr);
    EXPECT_EQ(Places(), "00");
    EXPECT_EQ(h->memoryStore()->GetString("UtsuwaItem").value_or(""), "00");
    if (r.ball != 0) {
      EXPECT_TRUE(h->event(r.eventNo));
      EXPECT_EQ(h->item(r.mushroom), Item::DELETE_ITEM);
      EXPECT_EQ(h->item(r.flower), Item::DELETE_ITEM);
      EXPECT_EQ(h->item(r.ball), Item::GET_ITEM);
      EXPECT_EQ(h->item(11), r.bowlUsedUp ? Item::DELETE_ITEM : Item::GET_ITEM);
      EXPECT_EQ(h->item(12), r.bowlUsedUp ? Item::DELETE_ITEM : Item::GET_ITEM);
      h->Frames(1);
      EXPECT_EQ(bowl(), nullptr);
      EXPECT_EQ(LiveWithTag("ZoomItemBoard").size(), 1u);  // the ball's own board
      EXPECT_TRUE(Models().empty());
      ASSERT_TRUE(h->Tap("CanvasUI/ItemCanvas/ZoomItemCameraBoard/CloseButton/Image").fired);
      h->Advance(0.3);
      ASSERT_TRUE(h->Send("ItemController", "DeleteItem", r.ball));  // room in the bar for the next row
    } else {
      EXPECT_NE(Live("EffFailGoriGori"), nullptr);
      EXPECT_EQ(audio().CountPlays("se_smoke"), 1);
      EXPECT_EQ(h->item(r.mushroom), Item::GET_ITEM);
      EXPECT_EQ(h->item(r.flower), Item::GET_ITEM);
      ASSERT_NE(bowl(), nullptr);
      EXPECT_FALSE(bowl()->m_OnButton);
      EXPECT_TRUE(h->IsShown(std::string(kBoard) + "/CloseButton"));
      h->Frames(1);
      EXPECT_TRUE(Models().empty());
      ASSERT_TRUE(h->Tap(std::string(kBoard) + "/CloseButton/Image").fired);
      h->Advance(0.3);
      h->Advance(1.3);
      EXPECT_EQ(h->Find("EffFailGoriGori"), nullptr);  // the smoke went by itself
    }
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// A mushroom of the other kind takes the place of the one there; with nothing selected a tap takes
// out place 1's ingredient first, then place 2's. The places are saved after every change and
// read back, models and all, when the game goes on.
TEST_F(BowlTest, PlacesAreSwappedTakenOutAndKept) {
  OpenBoard();
  ASSERT_TRUE(TapBowl(14));
  EXPECT_EQ(Places(), "10");
  ASSERT_TRUE(TapBowl(19));
  EXPECT_EQ(Places(), "20");
  h->Frames(1);
  EXPECT_EQ(Models(), (std::vector<std::string>{"UtsuwaSuiminKinokoModel"}));
  ASSERT_TRUE(Select(19));
  h->memoryStore()->ResetCounters();
  ASSERT_TRUE(TapBowl());  // already there: nothing changes, not even the selection
  EXPECT_EQ(h->memoryStore()->writes(), 0);
  EXPECT_EQ(h->item(19), Item::SELECT_ITEM);
  ASSERT_TRUE(TapBowl(13));
  EXPECT_EQ(Places(), "21");
  EXPECT_EQ(h->memoryStore()->GetString("UtsuwaItem").value_or(""), "21");
  h->Frames(1);
  EXPECT_EQ(Models(), (std::vector<std::string>{"UtsuwaFireFlowerModel", "UtsuwaSuiminKinokoModel"}));

  // The next game goes on with them.
  PlayOn34(test::SavedStore({{"SaveGameOn", 1}, {"Item1", 11}, {"Item2", 14}, {"ItemInfo", std::string(11, '0') + "1001"},
                             {"UtsuwaItem", std::string("21")}}));
  EXPECT_EQ(Places(), "21");
  OpenBoard();
  h->Frames(1);
  EXPECT_EQ(Models(), (std::vector<std::string>{"UtsuwaFireFlowerModel", "UtsuwaSuiminKinokoModel"}));
  ASSERT_TRUE(TapBowl());
  EXPECT_EQ(Places(), "01");
  ASSERT_TRUE(TapBowl());
  EXPECT_EQ(Places(), "00");
  h->Frames(1);
  EXPECT_TRUE(Models().empty());
  ASSERT_TRUE(TapBowl());  // nothing left: nothing happens
  EXPECT_EQ(Places(), "00");
  // Closed, the board takes its models with it.
  ASSERT_TRUE(Select(14));
  ASSERT_TRUE(TapBowl());
  ASSERT_TRUE(h->Tap(std::string(kBoard) + "/CloseButton/Image").fired);
  h->Advance(0.3);
  EXPECT_TRUE(Models().empty());
  EXPECT_EQ(Places(), "10");
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// A stored place outside 0..2 is logged with its key and value and reads as empty; the other place
// is kept.
TEST_F(BowlTest, AStoredPlaceOutOfRangeReadsAsEmpty) {
  PlayOn34(test::SavedStore({{"SaveGameOn", 1}, {"Item1", 11}, {"ItemInfo", std::string(11, '0') + "1"},
                             {"UtsuwaItem", std::string("71")}}));
  EXPECT_EQ(Places(), "01");
  const auto lines = h->LogLines("UtsuwaItem");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find('7'), std::string::npos) << lines.front();
  OpenBoard();
  h->Frames(1);
  EXPECT_EQ(Models(), (std::vector<std::string>{"UtsuwaFireFlowerModel"}));
}

// A board replaced in the middle of its grinding frees the move lock and takes its pestle and
// effect along; the grinding never judges.
TEST_F(BowlTest, ABoardGoneMidGrindReleasesTheLock) {
  OpenBoard();
  ASSERT_TRUE(TapBowl(14));
  ASSERT_TRUE(TapBowl(13));
  ASSERT_TRUE(TapBowl(12));
  h->Advance(1.0);
  ASSERT_TRUE(App::onMoveLock);
  ASSERT_TRUE(h->Send("UIController", "CheckDeleteZoomBoard"));
  h->Frames(1);
  EXPECT_FALSE(App::onMoveLock);
  EXPECT_EQ(Live("UtsuwaGoriGoriModel"), nullptr);
  EXPECT_EQ(Live("EffGoriGori"), nullptr);
  EXPECT_TRUE(Models().empty());
  h->Advance(4.0);
  EXPECT_FALSE(h->event(39));
  EXPECT_EQ(Places(), "11");
  EXPECT_EQ(h->item(15), Item::NO_ITEM);
}

}  // namespace
}  // namespace game
