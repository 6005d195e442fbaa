// The item bar: pick-ups, selection and the second tap, leaving the bar, the compact and saved
// slots, the arrows by aspect class, the rebuild on continuing, the frame spin, the move lock,
// the room objects of items; and the bar's guards against bad numbers, a full bar and repeats.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/get_item_controller.hpp"
#include "game/inventory/zoom_item_camera_board.hpp"
#include "tests/game/inventory/inventory_fixture.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using test::GameHarness;
using test::HarnessOptions;
using test::InventoryTest;

// The step table compares these two with the colour of a cell's frame: the first for a lit cell,
// the second for an unlit one.
constexpr engine::Color32 kFrameOn{255, 196, 40, 255};
constexpr engine::Color32 kFrameOff{255, 255, 255, 255};

// The 60-character "ItemInfo" of these states (all others NO_ITEM).
std::string ItemInfoText(const std::map<int, int>& states) {
  // The item number is the index and the state its digit, so {3,1}, {6,1}, {7,1} give "00010011"
  // and then 52 zeros. Item numbers must stay below 60 and states between 0 and 9, because each
  // state takes exactly one character.
  std::string text(60, '0');
  for (const auto& [item, state] : states) text[static_cast<std::size_t>(item)] = static_cast<char>('0' + state);
  return text;
}

// A store holding what `from` holds, as a later run finds it.
std::unique_ptr<engine::MemoryStore> CopyOf(const engine::MemoryStore& from) {
  // Play destroys the running game before it boots the next, so a test has to take this copy first
  // and hand the copy over.
  auto store = std::make_unique<engine::MemoryStore>();
  for (const auto& [key, value] : from.values()) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The store has one setter for each type, so the type held in the variant picks the
          // call; whatever is neither int nor float goes in as a string.
          if constexpr (std::is_same_v<V, int>) store->SetInt(key, v);
          else if constexpr (std::is_same_v<V, float>) store->SetFloat(key, v);
          else store->SetString(key, v);
        },
        value);
  }
  // Saving comes before the counters are cleared, so the writes made by copying do not show up in
  // the counts of the next game.
  store->Save();
  store->ResetCounters();
  return store;
}

// The steps run in one game, and each starts from the state the step before left. Moving or
// dropping a row therefore changes what the later rows must expect.
TEST_F(InventoryTest, PickUpSelectSecondTapPutAndDeleteAsATable) {
  // An ASSERT inside these lambdas leaves just the lambda, so the checks that follow a failed step
  // still run and report too.
  const auto send = [this](const char* message, int item) { return [=, this] { ASSERT_TRUE(h->Send("ItemController", message, item)); }; };
  const auto tap = [this](int item) { return [=, this] { EXPECT_TRUE(TapCell(item).fired); }; };
  const auto close = [this] {
    EXPECT_TRUE(h->Tap(std::string(test::kCameraBoard) + "/CloseButton/Image").fired);
    h->Advance(0.25);
  };
  // The write counts follow from what a step stores. A pick-up makes 21: "ItemInfo" and the twenty
  // slots. Putting or deleting makes 2: "ItemInfo" and the one slot freed. A selection makes 1,
  // "ItemInfo" alone. The second tap on 2 makes 2, since 4 goes back to state 1 and 2 goes to 5,
  // each with its own write and save.
  const struct {
    const char* what;
    std::function<void()> act;
    std::map<int, int> states;   // of items 2 and 4
    std::vector<int> lit;        // cells whose frame is lit and spinning
    int boardItem;               // 0: no board open
    int boardType;
    std::vector<int> bar;        // the first slots
    int writes, saves;
    const char* sound;           // the last sound of the step
  } steps[] = {
      {"pick up 2", send("GetItem", 2), {{2, 1}, {4, 0}}, {}, 2, 0, {2, 99}, 21, 2, "se_get_item"},
      {"pick up 4", send("GetItem", 4), {{2, 1}, {4, 1}}, {}, 4, 0, {2, 4, 99}, 21, 2, "se_get_item"},
      {"select 2", tap(2), {{2, 2}, {4, 1}}, {2}, 4, 0, {2, 4}, 1, 1, "se_system_button_tap"},
      {"select 4: 2 deselected", tap(4), {{2, 1}, {4, 2}}, {4}, 4, 0, {2, 4}, 1, 1, "se_system_button_tap"},
      {"second tap on 4", tap(4), {{2, 1}, {4, 5}}, {4}, 4, 1, {2, 4}, 1, 1, "se_system_button_tap"},
      {"select 2 while 4 is zoomed", tap(2), {{2, 2}, {4, 5}}, {2}, 4, 1, {2, 4}, 1, 1, "se_system_button_tap"},
      {"second tap on 2: 4 back", tap(2), {{2, 5}, {4, 1}}, {2}, 2, 1, {2, 4}, 2, 2, "se_system_button_tap"},
      {"close the board", close, {{2, 1}, {4, 1}}, {}, 0, 0, {2, 4}, 1, 1, "se_system_button_tap"},
      {"put 2", send("PutItem", 2), {{2, 3}, {4, 1}}, {}, 0, 0, {99, 4, 99}, 2, 2, nullptr},
      {"delete 4", send("DeleteItem", 4), {{2, 3}, {4, 9}}, {}, 0, 0, {99, 99}, 2, 2, nullptr},
      {"take 2 back", send("GetAgainItem", 2), {{2, 1}, {4, 9}}, {}, 0, 0, {2, 99}, 21, 2, nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Cleared before the act, so the counts and the last sound belong to this step and not to an
    // earlier one.
    store().ResetCounters();
    audio().ClearSoundLog();
    s.act();
    // Cells are made and destroyed across frames; the lookups below need the bar settled.
    h->Frames(2);
    for (const auto& [item, state] : s.states) EXPECT_EQ(h->item(item), state) << "item " << item;
    for (int item : {2, 4}) {
      // An item that was put or deleted has no cell any more, so its frame is not checked.
      if (ItemCell* c = cell(item)) {
        const bool lit = std::find(s.lit.begin(), s.lit.end(), item) != s.lit.end();
        EXPECT_EQ(c->m_OnKaiten, lit) << "cell " << item;
        EXPECT_EQ(c->m_FrameWakuImage->color32(), lit ? kFrameOn : kFrameOff) << "cell " << item;
      }
    }
    auto* b = boardAs<ZoomItemCameraBoard>();
    // A missing board reads as item 0, which is how the table writes "no board open".
    EXPECT_EQ(b ? b->m_ItemNo : 0, s.boardItem);
    if (b) {
      EXPECT_EQ(b->m_ZoomType, s.boardType);
    }
    // The slots listed in the row are compared, not the whole table; a closing 99 in a row also
    // checks that nothing follows the last item.
    for (std::size_t i = 0; i < s.bar.size(); ++i) EXPECT_EQ(App::itemTBL[i], s.bar[i]) << "slot " << i;
    EXPECT_EQ(store().writes(), s.writes);
    EXPECT_EQ(store().saves(), s.saves);
    EXPECT_EQ(store().unsavedWrites(), 0);
    const auto* last = audio().LastPlay();
    // A silent step has no last play, and both sides then become the empty string. A null sound in
    // the table thus demands silence rather than skipping the check.
    EXPECT_EQ(last ? last->clip : "", s.sound ? s.sound : "");
  }
  EXPECT_EQ(store().GetString("ItemInfo"), ItemInfoText({{2, 1}, {4, 9}}));
  EXPECT_EQ(cellItems(), std::vector<int>{2});
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(InventoryTest, PickUpClosesTheHolesOfTheTable) {
  // The keys count from 1 and the table from 0: "Item3" is itemTBL[2]. The bar starts as 3, 99, 6,
  // 99, 99, 7.
  auto saved = test::SavedStore({{"ItemInfo", ItemInfoText({{3, 1}, {6, 1}, {7, 1}})},
                                 {"Item1", 3}, {"Item3", 6}, {"Item6", 7}});
  for (int k : {2, 4, 5}) saved->SetInt("Item" + std::to_string(k), 99);
  saved->Save();
  HarnessOptions options;
  options.store = std::move(saved);
  Play(std::move(options));
  EXPECT_EQ(cellItems(), (std::vector<int>{3, 6, 7}));
  EXPECT_EQ(App::itemTBL[1], 99);  // the holes stay until the next pick-up
  // The pick-up first moves 3, 6 and 7 together into slots 0 to 2, then puts 9 into slot 3.
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 9));
  EXPECT_EQ(slots(), (std::vector<int>{3, 6, 7, 9, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99}));
  // The emptied keys matter as much as the filled ones: if "Item6" kept its old 7, the next run
  // would load item 7 in two slots.
  for (int k = 1; k <= 20; ++k) {
    const int expected = k <= 4 ? std::vector<int>{3, 6, 7, 9}[static_cast<std::size_t>(k - 1)] : 99;
    EXPECT_EQ(store().GetInt("Item" + std::to_string(k)), expected) << k;
  }
  h->Frames(1);
  EXPECT_EQ(cellItems(), (std::vector<int>{3, 6, 7, 9}));
}

TEST_F(InventoryTest, HoleLeftByADeleteIsRebuiltAfterARestart) {
  // GetAgainItem fills the bar without a sound or a close-up board, so no board has to be closed
  // before the next step.
  for (int item : {2, 4, 6}) ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", item));
  ASSERT_TRUE(h->Send("ItemController", "DeleteItem", 4));
  auto saved = CopyOf(store());
  HarnessOptions options;
  options.store = std::move(saved);
  Play(std::move(options));
  // A delete empties its own slot and does not move the others, and the restart keeps that gap;
  // the rebuild just makes no cell for it.
  EXPECT_EQ((std::vector<int>{App::itemTBL[0], App::itemTBL[1], App::itemTBL[2]}), (std::vector<int>{2, 99, 6}));
  EXPECT_EQ(cellItems(), (std::vector<int>{2, 6}));
  EXPECT_EQ(h->item(4), Item::DELETE_ITEM);
}

// The layout depends on the screen size given at boot, so each case boots its own game. That game
// ends with its pass of the loop, before the next one starts, because the game state is
// class-wide.
TEST(InventoryLayoutTest, ArrowsAndWidthsByAspectClassAndCount) {
  const struct {
    int width, height;
    float view, arrowX;
    int shownAbove;
    float narrowed;
  } cases[] = {
      {1536, 2048, 800, 410, 8, 800},  // 3:4
      {1000, 1435, 730, 380, 7, 730},  // 41:59
      {1000, 1500, 686, 358, 6, 686},  // 2:3
      {1080, 1920, 600, 305, 5, 580},  // 9:16 and every other class
      {1080, 2340, 600, 305, 5, 580},  // 9:19
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HarnessOptions options;
    options.device.screenWidth = c.width;
    options.device.screenHeight = c.height;
    GameHarness h(std::move(options));
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
    const auto viewWidth = [&] { return h.Find(std::string(test::kBar) + "/ScrollView")->GetComponent<engine::RectTransform>()->size().x; };
    const auto arrows = [&] { return h.IsShown(std::string(test::kBar) + "/ArrowObj"); };
    EXPECT_FLOAT_EQ(h.Find(std::string(test::kBar) + "/ArrowObj/Robj")->transform().localPosition().x, c.arrowX);
    EXPECT_FLOAT_EQ(h.Find(std::string(test::kBar) + "/ArrowObj/Lobj")->transform().localPosition().x, -c.arrowX);
    // This many items still fit without arrows. At 1080x1920, five items leave the view 600 wide;
    // the sixth, item 30, brings the arrows and narrows it to 580; deleting item 1 takes both
    // back. No frame runs in between, so the arrows and the width must follow within the message
    // itself.
    for (int item = 1; item <= c.shownAbove; ++item) ASSERT_TRUE(h.Send("ItemController", "GetAgainItem", item));
    EXPECT_FALSE(arrows());
    EXPECT_FLOAT_EQ(viewWidth(), c.view);
    ASSERT_TRUE(h.Send("ItemController", "GetAgainItem", 30));
    EXPECT_TRUE(arrows());
    EXPECT_FLOAT_EQ(viewWidth(), c.narrowed);
    ASSERT_TRUE(h.Send("ItemController", "DeleteItem", 1));
    EXPECT_FALSE(arrows());
    EXPECT_FLOAT_EQ(viewWidth(), c.view);
  }
}

TEST_F(InventoryTest, SelectedFrameSpinsWithGameTimeAndStopsStraight) {
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 2));
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 4));
  h->Frames(1);
  ASSERT_TRUE(TapCell(2).fired);
  const engine::Object* frame = cell(2)->m_FrameImageObj.get();
  h->Frames(30);  // half a second: -60 degrees
  // The angle is read back in the range 0 to 360, so -60 degrees appears as 300. Thirty frames for
  // 60 degrees means 120 degrees a second.
  EXPECT_NEAR(frame->transform().localEulerAngles().z, 300.0f, 0.01f);
  ASSERT_TRUE(TapCell(4).fired);
  // No frame has run since the tap, so selecting 4 must itself set the frame of 2 straight.
  EXPECT_NEAR(frame->transform().localEulerAngles().z, 0.0f, 0.01f);
  EXPECT_FALSE(cell(2)->m_OnKaiten);
}

TEST_F(InventoryTest, TapsUnderTheMoveLockAreSilentAndChangeNothing) {
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 2));
  h->Frames(1);
  App::onMoveLock = true;
  audio().ClearSoundLog();
  store().ResetCounters();
  // The button still takes the tap under the lock; it is the cell's reaction that is held back,
  // hence the checks on state, sound and writes.
  EXPECT_TRUE(TapCell(2).fired);
  EXPECT_EQ(h->item(2), Item::GET_ITEM);
  EXPECT_EQ(audio().LastPlay(), nullptr);
  EXPECT_EQ(store().writes(), 0);
  App::onMoveLock = false;
  EXPECT_TRUE(TapCell(2).fired);
  EXPECT_EQ(h->item(2), Item::SELECT_ITEM);
}

TEST_F(InventoryTest, DeletesReachCellsHiddenByCinema) {
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 2));
  ASSERT_TRUE(h->Send("UIController", "StartCinema"));
  ASSERT_FALSE(h->IsShown(test::kBar));
  // The cells are inactive along with the bar here, so the delete has to find them without relying
  // on their being shown.
  ASSERT_TRUE(h->Send("ItemController", "DeleteItem", 2));
  h->Frames(1);
  EXPECT_TRUE(cellItems().empty());
  EXPECT_EQ(App::itemTBL[0], 99);
  EXPECT_EQ(store().GetInt("Item1"), 99);
}

TEST_F(InventoryTest, RoomItemObjectHidesOnItsFirstEnableOnlyAndItemImageRedrawsEachTime) {
  const std::string bottle = "PanelWall/PanelWallCanvas/Screen161/Bottle";
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 161));
  h->Frames(1);
  ASSERT_TRUE(h->IsShown(bottle));
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 8));
  h->Find(bottle)->SetActive(false);
  h->Find(bottle)->SetActive(true);
  EXPECT_TRUE(h->IsShown(bottle));  // still the same visit to the beach
  // Going to another screen and back makes a new visit, in which the bottle is enabled for the
  // first time again.
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 101));
  h->Frames(1);
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 161));
  h->Frames(1);
  // Checked first, so that a missing bottle cannot pass for a hidden one.
  ASSERT_NE(h->Find(bottle), nullptr);
  EXPECT_FALSE(h->IsShown(bottle));  // entering again after the pick-up

  engine::Object* o = h->world().CreateObject("Picture", h->Find("CanvasUI/PanelCanvas"));
  auto* image = o->AddComponent<engine::Image>();
  // The object is inactive while the component is added, so the item number is set before the
  // first enable draws the picture.
  o->SetActive(false);
  o->AddComponent<ItemImage>()->m_ItemNo = 8;
  o->SetActive(true);
  EXPECT_EQ(image->sprite(), items().GetItemImage(8));
  // Swapping the sprite behind item 8 shows whether the next enable reads the entry again or keeps
  // the old picture.
  items().m_ItemImageSprite[8] = items().GetItemImage(9);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(image->sprite(), items().GetItemImage(9));
}

TEST_F(InventoryTest, RoomObjectsOfItemsFollowTheItemStates) {
  auto* pickups = h->FindWithTag("GetItemController")->GetComponent<GetItemController>();
  ASSERT_EQ(pickups->m_GetItemObj.size(), 30u);  // the scene leaves the array alone
  engine::Object* axe = h->world().CreateObject("Axe");
  engine::Object* shell = h->world().CreateObject("Shell");
  pickups->m_GetItemObj[1] = axe;  // entry 0 stays empty
  pickups->m_GetItemObj[7] = shell;
  // The states are set directly, without a message to the bar, so the objects change only when
  // InitGetItemController runs.
  App::itemInfo[7] = Item::PUT_ITEM;
  ASSERT_TRUE(h->Send("GetItemController", "InitGetItemController"));
  EXPECT_TRUE(axe->activeSelf());
  EXPECT_FALSE(shell->activeSelf());
  App::itemInfo[7] = Item::NO_ITEM;  // given back to the room
  ASSERT_TRUE(h->Send("GetItemController", "InitGetItemController"));
  EXPECT_TRUE(shell->activeSelf());
  for (int n : {0, 1, 45}) ASSERT_TRUE(h->Send("GetItemController", "UnDispGetItem", n));  // empty, set, past the end
  EXPECT_FALSE(axe->activeSelf());
  EXPECT_TRUE(shell->activeSelf());
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  // 45 was a valid item number without an entry and passed silently; 60 is no item number at all
  // and is logged.
  ASSERT_TRUE(h->Send("GetItemController", "UnDispGetItem", 60));
  ASSERT_EQ(h->Errors().size(), 1u);
  EXPECT_NE(h->Errors()[0].find("item 60"), std::string::npos);
}

TEST_F(InventoryTest, EntriesPastTheEndOfTheArraysAreEmpty) {
  // Arrays as a new component has them: 30 entries for items up to 59.
  items().m_ItemImageSprite.resize(ItemController::kDefaultItemEntries);
  items().m_ItemPrefab.resize(ItemController::kDefaultItemEntries);
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 45));
  h->Frames(1);
  EXPECT_EQ(cell(45)->m_ItemImage->sprite(), items().m_TolvanaLogoMarkSprite);
  // Without a prefab entry there is no model to show, yet the board still opens.
  EXPECT_TRUE(models().empty());
  EXPECT_NE(board(), nullptr);
  // An item with an empty picture entry shows the logo mark too.
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 26));  // an item no area uses
  EXPECT_EQ(cell(26)->m_ItemImage->sprite(), items().m_TolvanaLogoMarkSprite);
  // Item 8 has a picture of its own, so this rules out a match that comes from both sprites being
  // the same for every item.
  EXPECT_NE(cell(26)->m_ItemImage->sprite(), items().GetItemImage(8));
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(InventoryTest, ItemNumbersOutsideTheRangeAreLoggedAndIgnored) {
  for (const char* message : {"GetItem", "GetItemSoundNashi", "GetAgainItem", "GetItemProc", "PutItem", "DeleteItem", "DispZoomItem"}) {
    SCOPED_TRACE(message);
    const auto errors = h->Errors().size();
    // 60 is the first number past the last item, 59. Each message must log exactly one error that
    // names it.
    ASSERT_TRUE(h->Send("ItemController", message, 60));
    EXPECT_EQ(h->Errors().size(), errors + 1);
    EXPECT_NE(h->Errors().back().find("item 60"), std::string::npos);
  }
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(items().GetItemImage(-1), items().m_TolvanaLogoMarkSprite);
}

TEST_F(InventoryTest, DeletingAnItemNoSlotHoldsWritesNoSlot) {
  for (int item : {2, 4}) ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", item));
  store().ResetCounters();
  ASSERT_TRUE(h->Send("ItemController", "DeleteItem", 2));
  ASSERT_TRUE(h->Send("ItemController", "DeleteItem", 2));  // same frame: the cell is still there
  // The first delete writes the state and frees the slot. The second finds no slot holding 2 and
  // writes the state alone, leaving item 4 in its place.
  EXPECT_EQ(store().writes(), 3);  // "ItemInfo" twice, "Item1" once
  EXPECT_EQ(store().GetInt("Item1"), 99);
  EXPECT_EQ(store().GetInt("Item2"), 4);
  ASSERT_TRUE(h->Send("ItemController", "DeleteItem", 7));  // lying in the room: the state only
  EXPECT_EQ(h->item(7), Item::DELETE_ITEM);
  EXPECT_EQ(App::itemTBL[1], 4);
  h->Frames(1);
  EXPECT_EQ(cellItems(), std::vector<int>{4});
}

TEST_F(InventoryTest, FullBarRefusesAFurtherItemInEveryPickUp) {
  for (int item = 1; item <= 20; ++item) ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", item));
  h->Frames(1);
  for (const char* message : {"GetItem", "GetItemSoundNashi", "GetAgainItem", "GetItemProc"}) {
    SCOPED_TRACE(message);
    audio().ClearSoundLog();
    store().ResetCounters();
    const auto errors = h->Errors().size();
    ASSERT_TRUE(h->Send("ItemController", message, 25));
    // The refusal must come before any change: an item marked as held but without a slot would be
    // gone from the room and missing from the bar.
    EXPECT_EQ(h->item(25), Item::NO_ITEM);
    EXPECT_EQ(store().writes(), 0);
    EXPECT_EQ(audio().LastPlay(), nullptr);
    EXPECT_EQ(board(), nullptr);
    ASSERT_EQ(h->Errors().size(), errors + 1);
    EXPECT_NE(h->Errors().back().find("the bar is full"), std::string::npos);
  }
  // An item the full bar holds is taken again as before.
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 3));
  EXPECT_NE(board(), nullptr);
  h->Frames(1);
  EXPECT_EQ(cellItems().size(), 20u);
}

TEST_F(InventoryTest, AnItemInTheBarGetsNoSecondSlotOrCell) {
  for (int item : {2, 4}) ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", item));
  h->Frames(1);
  // Selected first, so that the repeated pick-up has a state to put back to GET_ITEM.
  ASSERT_TRUE(TapCell(2).fired);
  ASSERT_EQ(h->item(2), Item::SELECT_ITEM);
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 2));
  EXPECT_EQ(h->item(2), Item::GET_ITEM);
  EXPECT_EQ((std::vector<int>{App::itemTBL[0], App::itemTBL[1], App::itemTBL[2]}), (std::vector<int>{2, 4, 99}));
  // A cell for a slot whose item has one already is not made again; the slots are saved.
  store().ResetCounters();
  // The argument is a slot index, not an item number. The twenty slots are written even though no
  // cell is made.
  ASSERT_TRUE(h->Send("ItemController", "SetItemField", 0));
  EXPECT_EQ(store().writes(), 20);
  App::itemTBL[2] = 7;  // a slot filled without its cell
  ASSERT_TRUE(h->Send("ItemController", "SetItemField", 2));
  h->Frames(1);
  EXPECT_EQ(cellItems(), (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(store().GetInt("Item3"), 7);
}

TEST_F(InventoryTest, ScreenShotHidesTheCellsAndTheSecondColourRecoloursTheBar) {
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 2));
  ASSERT_TRUE(h->Send("ItemController", "UnDispItemCellForScreenShot"));
  EXPECT_FALSE(h->IsShown(CellPath(2)));
  EXPECT_TRUE(h->IsShown(std::string(test::kBar) + "/ItemFrameBG"));
  ASSERT_TRUE(h->Send("ItemController", "DispItemCellForScreenShot"));
  EXPECT_TRUE(h->IsShown(CellPath(2)));
  auto* frame = h->Find(std::string(test::kBar) + "/ItemFrameBG")->GetComponent<engine::Image>();
  ASSERT_TRUE(h->Send("ItemController", "SetItemFrameBGColorSecond"));
  EXPECT_EQ(frame->color32(), items().m_ItemFrameBGSecondColor);
  ASSERT_TRUE(h->Send("ItemController", "SetItemFrameBGColor"));
  EXPECT_EQ(frame->color32(), items().m_ItemFrameBGColor);
}

// The test content's item size table has rows for items 0 and 1 only.
class ItemSizeTest : public test::PlayTest {};

TEST_F(ItemSizeTest, CellOfAnItemWithoutASizeRowKeepsItsTemplateSizeAndTheRowIsLogged) {
  Play();
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 1));
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 5));
  const auto size = [&](int item) {
    return h->Find(std::string(test::kCells) + "/ItemCell" + std::to_string(item) + "/ItemImage")
        ->GetComponent<engine::RectTransform>()
        ->size();
  };
  // Item 1 takes its size from its row; item 5 has none and keeps the 70 by 70 of the template.
  // The single error below shows that item 1 logged nothing.
  EXPECT_EQ(size(1), glm::vec2(80, 60));
  EXPECT_EQ(size(5), glm::vec2(70, 70));
  ASSERT_EQ(h->Errors().size(), 1u);
  EXPECT_NE(h->Errors()[0].find("no row 5"), std::string::npos);
}

}  // namespace
}  // namespace game
