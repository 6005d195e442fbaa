// The slingshot: loading and unloading on its close-up board, the load kept in the store and
// shown by its bar cell, a saved load read back, and the prop of a shot.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/animator.hpp"
#include "engine/ui/graphic.hpp"
#include "game/stage/slingshot.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;

constexpr const char* kBoard = "CanvasUI/ItemCanvas/ZoomItemPachinkoCameraBoard";

class SlingshotTest : public test::StageTest {
 protected:
  std::string CellPicture() const {
    engine::Object* cell = Live(std::string(test::kCells) + "/ItemCell22/ItemImage");
    return cell ? cell->GetComponent<engine::Image>()->sprite().name : "(no cell)";
  }
  std::string BoardPicture() const {
    engine::Object* image = Live(std::string(kBoard) + "/ItemImage");
    return image ? image->GetComponent<engine::Image>()->sprite().name : "(no board)";
  }
  void OpenBoard() {
    ASSERT_TRUE(Select(22));
    ASSERT_TRUE(Select(22));
    h->Frames(1);
    ASSERT_NE(Live(kBoard), nullptr);
  }
};

// (selection, load) -> the new load, whether it is written, and the ammunition back in the bar.
TEST_F(SlingshotTest, TheTapLoadsTheSelectedAmmunitionOrUnloads) {
  const char* const kCell[] = {"Stage/pachinko_cell", "Stage/pachinko_cell_fire", "Stage/pachinko_cell_suimin",
                               "Stage/pachinko_cell_ishi"};
  const char* const kPicture[] = {"Stage/pachinko_board", "Stage/pachinko_board_fire", "Stage/pachinko_board_suimin",
                                  "Stage/pachinko_board_ishi"};
  const struct {
    int selected;  // 0: nothing
    int load;
    int after;
    bool written;
  } rows[] = {{15, 0, 1, true}, {15, 1, 1, false}, {20, 1, 2, true}, {25, 2, 3, true},
              {0, 3, 0, true},  {12, 3, 0, true},  {0, 0, 0, false}};
  for (const int item : {12, 15, 20, 25}) Hold(item);
  Hold(22);
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(std::make_pair(r.selected, r.load)));
    SetPachinkoTama(h->world(), r.load);
    EXPECT_EQ(CellPicture(), kCell[r.load]);
    OpenBoard();
    EXPECT_EQ(BoardPicture(), kPicture[r.load]);
    if (r.selected != 0) {
      ASSERT_TRUE(Select(r.selected));
    }
    h->memoryStore()->ResetCounters();
    ASSERT_TRUE(h->Tap(std::string(kBoard) + "/ItemButton").fired);
    EXPECT_EQ(App::pachinkoTama, r.after);
    EXPECT_EQ(h->memoryStore()->GetInt("PachinkoTama").value_or(-1), r.after);
    EXPECT_EQ(h->memoryStore()->writes() > 0, r.written);
    EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
    EXPECT_EQ(BoardPicture(), kPicture[r.after]);
    EXPECT_EQ(CellPicture(), kCell[r.after]);
    if (r.selected != 0) {
      // Loaded ammunition stays in the bar, no longer selected; anything else stays as it was.
      const bool loaded = r.written && r.after != 0;
      EXPECT_EQ(h->item(r.selected), loaded ? Item::GET_ITEM : Item::SELECT_ITEM);
    }
    EXPECT_EQ(h->item(22), Item::ZOOM_ITEM);
    ASSERT_TRUE(h->Tap(std::string(kBoard) + "/CloseButton/Image").fired);
    h->Advance(0.3);
    EXPECT_EQ(Live(kBoard), nullptr);
    EXPECT_EQ(h->item(22), Item::GET_ITEM);
    for (const int item : {12, 15, 20, 25}) App::SetItemInfo(item, Item::GET_ITEM);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// A saved load is shown when the game goes on; one outside 0..3 is logged and read as empty.
TEST_F(SlingshotTest, ASavedLoadIsShownWhenTheGameGoesOn) {
  const struct {
    int stored;
    const char* picture;
    bool logged;
  } rows[] = {{3, "Stage/pachinko_cell_ishi", false}, {1, "Stage/pachinko_cell_fire", false},
              {7, "Stage/pachinko_cell", true}, {-1, "Stage/pachinko_cell", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    test::HarnessOptions saved;
    saved.store = test::SavedStore({{"SaveGameOn", 1}, {"Item1", 22}, {"ItemInfo", std::string(22, '0') + "1"},
                                    {"PachinkoTama", r.stored}});
    Play(std::move(saved));
    EXPECT_EQ(CellPicture(), r.picture);
    EXPECT_EQ(!h->LogLines("PachinkoTama").empty(), r.logged);
    if (r.logged) {
      EXPECT_NE(h->LogLines("PachinkoTama").front().find(std::to_string(r.stored)), std::string::npos);
    }
  }
}

// The prop aims, shoots with its sound, and at the end of the shot rises by 0.8 and goes.
TEST_F(SlingshotTest, ThePropShootsRisesAndGoes) {
  engine::Object* prop = h->engine().content().Instantiate(h->world(), "Stage/Pachinko");
  ASSERT_NE(prop, nullptr);
  prop->transform().SetLocalPosition({1, 1.368f, 2});
  auto* animator = prop->GetComponent<engine::Animator>();
  ASSERT_TRUE(h->world().Send(prop, "PlayAnimeKamaeru") == engine::SendResult::Delivered);
  h->Frames(1);
  EXPECT_EQ(animator->currentState(), "kamaeru");
  audio().ClearSoundLog();
  ASSERT_TRUE(h->world().Send(prop, "PlayAnimeShot") == engine::SendResult::Delivered);
  EXPECT_EQ(audio().CountPlays("se_shot_pachinko"), 1);
  h->Frames(2);
  EXPECT_EQ(animator->currentState(), "shot");
  h->Advance(0.5);  // the shot ends and calls back
  h->Advance(0.35);
  ASSERT_NE(Live("Pachinko"), nullptr);
  EXPECT_GT(prop->transform().localPosition().y, 1.368f + 0.7f);  // up from where it was, not to 0.8
  EXPECT_LT(prop->transform().localPosition().y, 1.368f + 0.8f);
  h->Advance(0.1);
  EXPECT_EQ(Live("Pachinko"), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

}  // namespace
}  // namespace game
