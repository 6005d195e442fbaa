// The close-up boards: the item board's tap on each item, the axe's first second, the light in
// the dark and elsewhere, the close button's guard and steps, a board replaced while busy; the
// boards of screen content (2D item, book, book page, memo); and the busy flags that always let
// a board close.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/zoom_item_board.hpp"
#include "game/inventory/zoom_item_camera_board.hpp"
#include "tests/game/inventory/inventory_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using test::InventoryTest;

// The darkness layer and its spot layer belong together: on screen 760 the first shows until the
// light is lit, then it hides and the second shows instead.
constexpr const char* kDark = "RoomController/KurayamiCameraGrp/KurayamiCanvas/KurayamiImage";
constexpr const char* kSpot = "RoomController/KurayamiCameraGrp/KurayamiCanvas/KurayamiSpotImage";
constexpr const char* kMenu = "CanvasUI/GameUIObj/GameUICanvas";

// The tests drive the boards by messages and taps sent through the harness, then read back item
// states, events, the sound log and save writes. The helpers use gtest's ASSERT macros, which
// return from the helper alone, so a failed Open or Enter doesn't stop the test that called it.
class ZoomBoardTest : public InventoryTest {
 protected:
  // The item into the bar, selected and tapped again: its board opens from the bar.
  void Open(int item) {
    ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", item));
    h->Frames(1);
    ASSERT_TRUE(TapCell(item).fired);
    ASSERT_TRUE(TapCell(item).fired);
    h->Frames(1);
    ASSERT_EQ(boardAs<ZoomItemCameraBoard>()->m_ItemNo, item);
  }
  void Enter(int screen) {
    ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", screen));
    h->Frames(2);
    ASSERT_EQ(h->screenNo(), screen);
  }
  // The default path is the board opened from the bar. Boards that are part of a screen sit under
  // that screen, so their tests pass their own path.
  engine::TapResult TapItem(const std::string& board = test::kCameraBoard) { return h->Tap(board + "/ItemButton"); }
  engine::TapResult TapClose(const std::string& board = test::kCameraBoard) {
    return h->Tap(board + "/CloseButton/Image");
  }
  // Keeps just the Play entries of the sound log, in order, so other kinds of sound event don't
  // disturb an exact comparison. The log accumulates until ClearSoundLog, so clear it right before
  // the action under test.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& e : audio().soundLog()) {
      if (e.kind == engine::SoundEvent::Kind::Play) out.push_back(e.clip);
    }
    return out;
  }
  // Looks up the last name in models(), so at least one model must be on show: back() on an empty
  // vector is undefined.
  engine::Object* model() const { return h->Find(std::string(test::kModels) + "/" + models().back()); }
};

// Compares by the length of the difference vector, which allows for rounding in all three axes at
// once. The single scale is spread over x, y and z, so a model scaled unevenly fails.
void ExpectPose(const engine::Object* o, glm::vec3 position, float scale) {
  ASSERT_NE(o, nullptr);
  const auto& t = o->transform();
  EXPECT_NEAR(glm::length(t.localPosition() - position), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(t.localScale() - glm::vec3(scale)), 0.0f, 1e-5f);
}

// Each row starts a new game, enters its screen if needed, opens the item's board, taps the item
// once and compares the result. The same item can appear twice with different screens, as 27 does:
// on 760 it becomes 28 for good, on 100 it merely looks lit.
TEST_F(ZoomBoardTest, TapOnTheItemActsByItem) {
  const struct {
    int item;
    int screen;                   // entered before the board opens
    std::map<int, int> states;    // after the tap
    std::vector<int> events;      // set by the tap
    std::vector<std::string> sounds;
    int boardItem;                // the board open after the tap
    // Optional extra checks; an empty function tests false and is skipped. The lambdas capture the
    // fixture, so they read the board as it is after the tap.
    std::function<void()> check;
  } rows[] = {
      {1, 100, {{1, Item::ZOOM_ITEM}}, {34}, {}, 1,
       [this] { ExpectPose(model(), {0.0038f, 0.0849f, -0.2398f}, 0.6f); }},
      {8, 100, {{8, Item::DELETE_ITEM}, {9, Item::GET_ITEM}}, {14}, {"se_open_cork"}, 9, {}},
      {9, 100, {{9, Item::DELETE_ITEM}, {10, Item::GET_ITEM}}, {15}, {"se_get_item"}, 10, {}},
      {10, 100, {{10, Item::ZOOM_ITEM}}, {42}, {"se_open_makimono"}, 10,
       [this] {
         // The whole list is compared, so this also proves that the model shown before the tap is
         // gone.
         EXPECT_EQ(models(), std::vector<std::string>{"ItemMessageOpenModel"});
         ExpectPose(model(), {0.0f, -0.011f, 0.027f}, 0.3f);
       }},
      {21, 100, {{21, Item::ZOOM_ITEM}}, {}, {"se_open_makimono"}, 21,
       [this] {
         EXPECT_FALSE(h->IsShown(std::string(test::kCameraBoard) + "/ItemImage"));
         EXPECT_EQ(models(), std::vector<std::string>{"Item21Model"});
       }},
      {23, 100, {{23, Item::ZOOM_ITEM}}, {}, {}, 23,
       [this] { ExpectPose(model(), {0.0f, -0.099f, 0.228f}, 0.7f); }},
      {27, 760, {{27, Item::DELETE_ITEM}, {28, Item::ZOOM_ITEM}}, {67}, {"se_switch"}, 28,
       [this] {
         // The lit light takes over the slot of the unlit one: the bar still has one cell, now 28,
         // and the saved slot "Item1" changes with it.
         EXPECT_EQ(cellItems(), std::vector<int>{28});
         EXPECT_EQ(store().GetInt("Item1"), 28);
         EXPECT_EQ(models(), std::vector<std::string>{"Item28Model"});
         EXPECT_TRUE(h->IsShown(kSpot));
         EXPECT_FALSE(h->IsShown(kDark));
       }},
      {27, 100, {{27, Item::ZOOM_ITEM}, {28, Item::NO_ITEM}}, {}, {"se_switch"}, 27,
       [this] {
         EXPECT_EQ(models(), std::vector<std::string>{"Item28Model"});  // lit, nothing saved
         EXPECT_EQ(store().writes(), 0);
         // A second tap switches the light off again: the model goes from 28 back to 27, while the
         // bar held 27 throughout.
         ASSERT_TRUE(TapItem().fired);
         h->Frames(1);
         EXPECT_EQ(models(), std::vector<std::string>{"Item27Model"});
         EXPECT_EQ(cellItems(), std::vector<int>{27});
       }},
      {29, 100, {{29, Item::DELETE_ITEM}, {30, Item::GET_ITEM}}, {71}, {"se_open_cork"}, 30, {}},
      {30, 100, {{30, Item::DELETE_ITEM}, {31, Item::GET_ITEM}}, {72}, {"se_get_item"}, 31, {}},
      {41, 100, {{41, Item::DELETE_ITEM}, {39, Item::GET_ITEM}}, {106}, {"se_get_item"}, 39, {}},
      {2, 100, {{2, Item::ZOOM_ITEM}}, {}, {}, 2, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("item " + std::to_string(r.item) + " on " + std::to_string(r.screen));
    // A new game per row keeps the states, events and bar of one item from leaking into the next
    // row.
    Play();
    if (r.screen != 100) Enter(r.screen);
    if (r.screen == 760) {
      EXPECT_TRUE(h->IsShown(kDark));
    }
    Open(r.item);
    if (r.item == 21) {
      EXPECT_TRUE(h->IsShown(std::string(test::kCameraBoard) + "/ItemImage"));  // its picture first
      EXPECT_TRUE(models().empty());
    }
    // Opening the board has its own sounds and writes. Clearing both here, after Open and before
    // the tap, makes the later counts belong to the tap alone.
    audio().ClearSoundLog();
    store().ResetCounters();
    ASSERT_TRUE(TapItem().fired);
    h->Frames(1);
    for (const auto& [item, state] : r.states) EXPECT_EQ(h->item(item), state) << "item " << item;
    for (int e : r.events) EXPECT_TRUE(h->event(e)) << "event " << e;
    // Compares the full sequence, so a row with an empty list asserts that the tap is silent. The
    // events above are weaker: they check that the listed ones are set, not that others stay
    // clear.
    EXPECT_EQ(played(), r.sounds);
    auto* b = boardAs<ZoomItemCameraBoard>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_ItemNo, r.boardItem);
    // The busy flag must be down again after the tap, or the board would ignore further taps and
    // its close button.
    EXPECT_FALSE(b->m_OnButton);
    if (r.check) r.check();
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty list.
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(ZoomBoardTest, AxeJustPickedUpIgnoresTapsForOneSecond) {
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 1));
  h->Frames(1);
  // Remembered as the reference for the early tap, which must leave the position exactly as it
  // was, hence the plain equality further down.
  const glm::vec3 picked = model()->transform().localPosition();
  h->Advance(0.9);
  ASSERT_TRUE(TapItem().fired);
  EXPECT_FALSE(h->event(34));
  EXPECT_EQ(model()->transform().localPosition(), picked);
  EXPECT_FALSE(boardAs<ZoomItemCameraBoard>()->m_OnButton);  // a failed condition leaves it usable
  // Brings the wait to 0.9 + 0.15 = 1.05 s, just past the one second, so the two taps bracket the
  // limit.
  h->Advance(0.15);
  ASSERT_TRUE(TapItem().fired);
  EXPECT_TRUE(h->event(34));
  ExpectPose(model(), {0.0038f, 0.0849f, -0.2398f}, 0.6f);
  store().ResetCounters();
  ASSERT_TRUE(TapItem().fired);  // once posed, nothing more
  EXPECT_EQ(store().writes(), 0);
}

TEST_F(ZoomBoardTest, CloseIsGuardedThenPutsTheItemBackAndTheMenu) {
  for (int item : {2, 4}) ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", item));
  Open(2);
  EXPECT_FALSE(h->IsShown(kMenu));
  EXPECT_TRUE(h->IsShown(test::kItemGroup));
  ASSERT_TRUE(TapCell(4).fired);  // the bar stays usable under a board
  ASSERT_EQ(h->item(4), Item::SELECT_ITEM);
  audio().ClearSoundLog();
  ASSERT_TRUE(TapClose().fired);
  // The tap still fires, since the button is there to be hit; the single sound checked next shows
  // that the board ignored it.
  ASSERT_TRUE(TapClose().fired);  // during the punch: ignored
  EXPECT_EQ(played(), std::vector<std::string>{"se_system_button_tap"});
  h->Advance(0.1);
  EXPECT_NE(board(), nullptr);
  // The board is still there at 0.1 s and gone at 0.1 + 0.15 = 0.25 s, which brackets the length
  // of the punch. Other tests rely on the same 0.25 s to close a board.
  h->Advance(0.15);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(h->item(2), Item::GET_ITEM);
  EXPECT_EQ(h->item(4), Item::GET_ITEM);
  EXPECT_FALSE(cell(4)->m_OnKaiten);
  EXPECT_TRUE(h->IsShown(kMenu));
  EXPECT_FALSE(h->Find(test::kItemGroup)->activeSelf());
  EXPECT_TRUE(models().empty());
  // Destroyed objects may stay in the tree until the frame ends, so the lookup by path waits one
  // more frame.
  h->Frames(1);
  EXPECT_EQ(h->Find(std::string(test::kCameraBoard) + "/CloseButton/Image"), nullptr);
}

TEST_F(ZoomBoardTest, ClosingOnScreen748GoesTo749OnceItem43HasBeenTaken) {
  for (bool taken : {false, true}) {
    SCOPED_TRACE(taken);
    Play();
    if (taken) App::itemInfo[43] = Item::PUT_ITEM;
    Open(2);
    // Sets the number directly instead of entering the screen: the board stays open and its close
    // steps see 748 as the current screen.
    App::nowScreenNo = 748;
    ASSERT_TRUE(TapClose().fired);
    h->Advance(0.25);
    EXPECT_EQ(h->screenNo(), taken ? 749 : 748);
  }
}

TEST_F(ZoomBoardTest, BoardReplacedMidPunchOrMidSecondLeavesNothingBehind) {
  Open(2);
  ASSERT_TRUE(TapClose().fired);
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 1));  // mid-punch; the axe's second starts
  // Long enough for the first board's punch to have ended, yet still within the axe's one second,
  // so the next message really arrives while that wait is running.
  h->Advance(0.3);
  auto* axe = boardAs<ZoomItemCameraBoard>();
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->m_ItemNo, 1);
  EXPECT_EQ(h->item(2), Item::ZOOM_ITEM);  // the old board's close steps never ran
  EXPECT_TRUE(h->IsShown(test::kItemGroup));
  EXPECT_FALSE(h->IsShown(kMenu));
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 4));  // mid-second
  // With the 0.3 s before, 1.8 s have passed since the axe's board opened, so a wait that outlived
  // its board would have shown itself by now.
  h->Advance(1.5);
  EXPECT_EQ(boardAs<ZoomItemCameraBoard>()->m_ItemNo, 4);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(ZoomBoardTest, BusyClearsWhenTheLightChangesOutsideTheBarAndWithoutAModel) {
  Enter(760);
  // The light's board without the light in the bar.
  ASSERT_TRUE(h->Send("UIController", "DispZoomItemBoard", ZoomItemInfo(27, Const::ZoomItemType::ZOOM_ITEM)));
  h->Frames(1);
  ASSERT_TRUE(TapItem().fired);
  EXPECT_EQ(h->item(27), Item::DELETE_ITEM);
  EXPECT_EQ(h->item(28), Item::ZOOM_ITEM);
  // The change must work without a slot to replace: 28 becomes the zoomed item, but nothing is
  // added to the bar.
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_FALSE(boardAs<ZoomItemCameraBoard>()->m_OnButton);
  ASSERT_TRUE(TapClose().fired);
  h->Advance(0.25);
  EXPECT_EQ(board(), nullptr);

  // A board whose item has no model takes none of the previous board's.
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 8));
  h->Frames(1);
  EXPECT_EQ(boardAs<ZoomItemCameraBoard>()->m_ItemObj.get(), model());
  ASSERT_TRUE(h->Send("ItemController", "GetItem", 26));  // an item no area uses
  EXPECT_EQ(boardAs<ZoomItemCameraBoard>()->m_ItemObj.get(), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// ---- boards of screen content ------------------------------------------------------------

constexpr const char* kScreens = "PanelWall/PanelWallCanvas/";

TEST_F(ZoomBoardTest, ItemBoardOfAScreenShowsItsItemAndChangesItOffTheBar) {
  Enter(260);
  const std::string path = std::string(kScreens) + "Screen260/ZoomItemBoard";
  auto* b = boardAs<ZoomItemBoard>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_ItemImage->sprite(), items().GetItemImage(7));
  EXPECT_EQ(b->m_ItemImage->gameObject().GetComponent<engine::RectTransform>()->size(), glm::vec2(400, 400));
  EXPECT_FALSE(h->IsShown(kMenu));  // hidden again after the screen's entry showed it

  store().ResetCounters();
  b->ChangeItemProc(ChangeItemInfo(7, 9));  // 7 lies in the room
  EXPECT_EQ(h->item(7), Item::DELETE_ITEM);
  EXPECT_EQ(h->item(9), Item::ZOOM_ITEM);
  EXPECT_EQ(b->m_ItemImage->sprite(), items().GetItemImage(9));
  EXPECT_EQ(store().writes(), 1);  // "ItemInfo" only: no slot
  ASSERT_TRUE(h->Send("ItemController", "GetAgainItem", 10));
  // 10 is in the bar, so 8 takes over its slot. The change names 10 as the old item and leaves 9
  // alone, so 8 and 9 are now both zoomed, which the close below depends on.
  b->ChangeItemProc(ChangeItemInfo(10, 8));
  h->Frames(1);
  EXPECT_EQ(cellItems(), std::vector<int>{8});
  EXPECT_EQ(store().GetInt("Item1"), 8);

  ASSERT_TRUE(TapClose(path).fired);
  h->Advance(0.25);
  EXPECT_EQ(board(), nullptr);
  EXPECT_EQ(h->item(8), Item::GET_ITEM);  // the first zoomed item back in hand
  // Closing returns one zoomed item, not all of them: 8 goes back in hand and 9 keeps its state.
  EXPECT_EQ(h->item(9), Item::ZOOM_ITEM);
  EXPECT_TRUE(h->IsShown(kMenu));
}

TEST_F(ZoomBoardTest, BookOpensOnceThenTurnsItsPageBackAndForth) {
  Enter(261);
  const std::string path = std::string(kScreens) + "Screen261/ZoomItemBookBoard";
  auto* b = boardAs<ZoomItemBookBoard>();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->m_BookAnimator);
  EXPECT_TRUE(b->m_BookAnimator->IsInState("closeBookStatus"));
  EXPECT_TRUE(h->IsShown(test::kItemGroup));
  audio().ClearSoundLog();
  store().ResetCounters();
  ASSERT_TRUE(TapItem(path).fired);
  EXPECT_EQ(b->m_BookStatus, 1);
  EXPECT_TRUE(h->event(25));
  h->Advance(0.15);
  ASSERT_TRUE(TapItem(path).fired);  // during the move: ignored
  EXPECT_EQ(b->m_BookStatus, 1);
  // The ignored tap came at 0.15 s, during the move; at 0.15 + 0.2 = 0.35 s the book has reached
  // its final pose and taps count again.
  h->Advance(0.2);
  ExpectPose(b->m_ItemObj.get(), {0.0545f, 0.2063f, 0.1399f}, 0.5f);
  const glm::vec3 euler = engine::NormalizeEuler({86.858f, 86.983f, -92.175f});
  // Rotates a sample vector by both rotations and compares the results. Comparing quaternion
  // components could fail for equal rotations, because q and -q turn a vector the same way.
  EXPECT_NEAR(glm::length(glm::quat(engine::QuatFromEuler(euler)) * glm::vec3(1, 2, 3) -
                          b->m_ItemObj->transform().localRotation() * glm::vec3(1, 2, 3)),
              0.0f, 1e-3f);
  // After the opening tap left status 1, taps lead to 2, 3 and 2 again: page turned, turned back,
  // turned once more, matching the last three triggers below.
  for (int status : {2, 3, 2}) {
    ASSERT_TRUE(TapItem(path).fired);
    EXPECT_EQ(b->m_BookStatus, status);
  }
  EXPECT_EQ(b->m_BookAnimator->triggerLog(),
            (std::vector<std::string>{"openBook", "openPage1", "closePage1", "openPage1"}));
  // One sound for the opening and one for each of the three page turns; the tap ignored during the
  // move adds none.
  EXPECT_EQ(played(), std::vector<std::string>(4, "se_book_turn_page"));
  EXPECT_EQ(store().writes(), 1);  // event 25, once
  ASSERT_TRUE(TapClose(path).fired);
  h->Advance(0.25);
  EXPECT_EQ(board(), nullptr);
  EXPECT_TRUE(models().empty());
  EXPECT_FALSE(h->Find(test::kItemGroup)->activeSelf());
}

TEST_F(ZoomBoardTest, BookWithoutAModelStaysUsableAndCloses) {
  // Must come before the screen is entered, because the board takes its model from the prefab when
  // it is set up.
  items().m_ItemPrefab[24] = {};
  Enter(261);
  const std::string path = std::string(kScreens) + "Screen261/ZoomItemBookBoard";
  auto* b = boardAs<ZoomItemBookBoard>();
  ASSERT_TRUE(TapItem(path).fired);
  EXPECT_EQ(b->m_BookStatus, 1);
  EXPECT_FALSE(b->m_OnButton);
  ASSERT_TRUE(TapClose(path).fired);
  h->Advance(0.25);
  EXPECT_EQ(board(), nullptr);
  EXPECT_FALSE(h->LogLines("no book model").empty());
}

TEST_F(ZoomBoardTest, PageAndMemoBoardsPlayTheirSoundAndTheMemoSavesItsEvent) {
  const struct {
    int screen;
    const char* board;
    const char* sound;
    bool event125;
  } cases[] = {{262, "ZoomBookBoard", "se_book_turn_page", false},
               {263, "ZoomMemoBoard", "se_open_memo", true},
               {264, "ZoomMemoBoard", "se_open_memo", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Play();
    // Cleared before entering, since these boards play their sound as the screen opens and not on
    // a tap.
    audio().ClearSoundLog();
    Enter(c.screen);
    EXPECT_EQ(played(), std::vector<std::string>{c.sound});
    EXPECT_EQ(h->event(125), c.event125);
    EXPECT_FALSE(h->IsShown(kMenu));
    ASSERT_TRUE(TapClose(std::string(kScreens) + "Screen" + std::to_string(c.screen) + "/" + c.board).fired);
    h->Advance(0.25);
    EXPECT_EQ(board(), nullptr);
    EXPECT_TRUE(h->IsShown(kMenu));
  }
  // Shown again with its event set: the event stays set, nothing is written.
  Enter(263);
  // The loop ended in a new game on 264, where event 125 is clear. The entry just above sets and
  // saves it, so counting starts here, before the second entry.
  store().ResetCounters();
  Enter(263);
  EXPECT_TRUE(h->event(125));
  EXPECT_EQ(store().writes(), 0);
}

TEST_F(ZoomBoardTest, BoardWithoutACloseImageClosesUnpunched) {
  Enter(262);
  auto* b = boardAs<ZoomBookBoard>();
  // Drops the board's reference but leaves the image object in the scene, so the tap below still
  // finds something to hit.
  b->m_CloseImageObj.reset();
  ASSERT_TRUE(TapClose(std::string(kScreens) + "Screen262/ZoomBookBoard").fired);
  // No time is advanced: without a punch the board closes within the tap itself. The pointer is
  // still readable because the object is marked for destruction and not yet removed, so this check
  // must stay ahead of the next frame.
  EXPECT_TRUE(b->gameObject().destroying());
  EXPECT_TRUE(h->IsShown(kMenu));
  EXPECT_FALSE(h->LogLines("closes unpunched").empty());
}

}  // namespace
}  // namespace game
