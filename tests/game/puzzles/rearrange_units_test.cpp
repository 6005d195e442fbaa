// Rearranging, abacus and sliding-picture units: the checklist rows of the four classes, and what
// is their own (the lift and the swap's timeline, a close-up board or a leave in the middle of
// one, the beads, the board read from the pieces, the piece from the item bar).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/puzzles/rearrange_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;
using Texts = std::vector<std::string>;
using Puzzle = PicturePuzzleUnit;

constexpr int kPieceItem = 50;
constexpr int kPlaced = UnitHarness::kEvent + 1;  // the sliding picture's `m_SetItemEventNo`

// Counts "SetPosShikakeBook" on the room.
class BookShelf : public engine::Behaviour {
 public:
  static inline int calls = 0;
  static void Describe(engine::TypeInfo<BookShelf>& t) { t.Message("SetPosShikakeBook", &BookShelf::SetPosShikakeBook); }
  void SetPosShikakeBook() { ++calls; }
};

engine::Json Books(int count) {
  engine::Json j = engine::Json::object();
  for (int i = 1; i <= count; ++i) j["m_NarabikaeObj" + std::to_string(i) + "Pass"] = "Books/Book" + std::to_string(i);
  return j;
}

engine::Json Beads() {
  engine::Json j = {{"m_Tag", "Frame"}, {"m_ObjKyotsuPass", "Abacus/"}, {"m_KomaMaePos", {0.2, 0.2, 0.2, 0.2, 0.2}},
                    {"m_KomaAtoPos", {0.5, 0.6, 0.7, 0.8, 0.9}}};
  for (int r = 1; r <= 3; ++r) {
    engine::Json rod = engine::Json::array();
    for (int b = 1; b <= 5; ++b) rod.push_back("Rod" + std::to_string(r) + "/Bead" + std::to_string(b));
    j["m_Obj" + std::to_string(r) + "Pass"] = rod;
  }
  return j;
}

std::vector<std::string> CellButtons() {
  std::vector<std::string> out;
  for (int c = 0; c < Puzzle::kCells; ++c) {
    out.push_back("OnButton" + std::to_string(c / 4 + 1) + static_cast<char>('a' + c % 4));
  }
  return out;
}

// Pieces 1 .. 12 standing in the cells `cells` (piece i in cells[i - 1]).
std::vector<glm::vec3> Standing(std::vector<int> cells) {
  std::vector<glm::vec3> out;
  for (int c : cells) out.push_back(Puzzle::m_PartsPos(c));
  return out;
}

engine::Json PiecePaths() {
  engine::Json list = engine::Json::array();
  for (int i = 1; i <= 12; ++i) list.push_back("Frame/Piece" + std::to_string(i));
  return {{"m_PicturePath", list}, {"m_SetPartsNo", 12}, {"m_SetItemNo", kPieceItem}, {"m_SetItemEventNo", kPlaced}};
}

UnitRow RowOf(const char* type, int slots, engine::Json settings, std::vector<std::string> right,
              std::vector<std::string> wrong) {
  return {.type = type, .handlers = Buttons(1, slots), .records = Records::End, .animation = 0.6, .busy = Busy::Flag,
          .reset = Reset::None, .moves = true, .answer = "m_Kaito", .emptyAnswerSolves = false,
          .settings = std::move(settings), .right = std::move(right), .wrong = std::move(wrong),
          .registerType = [](engine::Registry& r) { r.Add<BookShelf>("BookShelf"); }};
}

const std::vector<UnitRow>& RearrangeRows() {
  static const std::vector<UnitRow> rows = {
      RowOf("UnitShikakeNarabikae4", 4, Merge(Books(4), {{"m_Kaito", {1, 0, 3, 2}}}), Taps({1, 2, 3, 4}), Taps({1, 2})),
      RowOf("UnitShikakeNarabikae5", 5, Merge(Books(5), {{"m_Kaito", {1, 0, 2, 4, 3}}}), Taps({1, 2, 4, 5}),
            Taps({1, 2})),
      {.type = "UnitShikakeSoroban5x3", .handlers = Buttons(1, 3), .animation = 0.2, .reset = Reset::None,
       .moves = true, .answer = "m_Ango", .emptyAnswerSolves = false, .settings = Merge(Beads(), {{"m_Ango", {2, 0, 1}}}),
       .right = Taps({1, 1, 3}), .wrong = Taps({1, 3})},
      // Every piece in its cell but 1 and 2, crossed; the missing piece 12 already placed.
      {.type = "UnitShikakePicturePuzzle3x4", .handlers = CellButtons(), .animation = 0.5, .reset = Reset::None,
       .buttonsShown = true, .ok = false, .moves = true,
       .positions = Standing({1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), .settings = PiecePaths(),
       .right = {"OnButton1a", "OnButton1b"}, .prepare = [] { App::eventInfo[kPlaced] = true; }},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(RearrangeUnits, UnitChecklist, ::testing::ValuesIn(RearrangeRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(RearrangeRows(), type); }

template <class T>
T& Unit(const UnitHarness& u) {
  return *u.unit()->GetComponent<T>();
}

glm::vec3 At(const UnitHarness& u, const std::string& part) { return u.part(part)->transform().localPosition(); }

void ExpectAt(const UnitHarness& u, const std::string& part, glm::vec3 want) {
  const glm::vec3 got = At(u, part);
  EXPECT_NEAR(got.x, want.x, 1e-4f) << part;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << part;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << part;
}

TEST(RearrangeUnitsTest, EachClassHasItsOwnSettingNames) {
  EXPECT_TRUE(HasNames("UnitShikakeNarabikae4", {"m_NarabikaeObj4Pass", "m_Kaito", "m_PickUpMoveValue", "m_HintNo"},
                       {"m_NarabikaeObj5Pass", "m_TagName"}));
  EXPECT_TRUE(HasNames("UnitShikakeNarabikae5", {"m_NarabikaeObj5Pass", "OnButton5"}, {}));
  EXPECT_TRUE(HasNames("UnitShikakeSoroban5x3", {"m_Tag", "m_ObjKyotsuPass", "m_Obj3Pass", "m_KomaMaePos",
                                                 "m_KomaAtoPos", "m_MoveTime", "m_Ango", "OnButton3"},
                       {"m_Obj4Pass", "OnButton4"}));
  EXPECT_TRUE(HasNames("UnitShikakePicturePuzzle3x4", {"m_PicturePath", "m_SetPartsNo", "m_SetItemNo",
                                                       "m_SetItemEventNo", "m_EventNo", "m_OnMoveScreenAfterUnlock",
                                                       "m_MoveScreenNo", "OnButton1a", "OnButton3d", "MoveEnd"},
                       {"OnOKButton", "m_OnHint", "m_HintNo", "OnButton1", "OnButton4a"}));
  EXPECT_EQ(UnitShikakePicturePuzzle3x4().m_ButtonPass.size(), 12u);
  EXPECT_EQ(UnitShikakeSoroban5x3().m_GridPass[2].size(), 5u);
}

// Slot 1 rises by 0.05; slot 3's object rises by 0.1, the two cross at their heights and come
// down, 0.2 s (12 frames) each; the entries swap when it ends, 0.6 s after the tap, and taps
// meanwhile are dropped.
TEST(RearrangeUnitsTest, TheSwapsTimeline) {
  UnitHarness u(Row("UnitShikakeNarabikae4"));
  ASSERT_NE(u.Arrive(), nullptr);
  auto& unit = Unit<RearrangeUnit>(u);
  const glm::vec3 a = At(u, "Book1"), c = At(u, "Book3");
  ASSERT_TRUE(u.Press("OnButton1"));
  u.Frames(12);
  ExpectAt(u, "Book1", a + glm::vec3(0, 0.05f, 0));
  EXPECT_EQ(unit.m_PickUpObjNo, 0);
  ASSERT_TRUE(u.Press("OnButton3"));
  const std::size_t mark = u.mark();
  u.Frames(12);
  ExpectAt(u, "Book3", c + glm::vec3(0, 0.1f, 0));
  ASSERT_TRUE(u.Press("OnButton2"));
  u.Frames(6);
  EXPECT_NEAR(At(u, "Book3").y, c.y + 0.1f, 1e-4f);
  EXPECT_NEAR(At(u, "Book1").y, a.y + 0.05f, 1e-4f);
  EXPECT_GT(At(u, "Book1").x, a.x + 0.1f);
  EXPECT_LT(At(u, "Book3").x, c.x - 0.1f);
  u.Frames(6);
  ExpectAt(u, "Book3", {a.x, c.y + 0.1f, a.z});
  ExpectAt(u, "Book1", {c.x, a.y + 0.05f, c.z});
  EXPECT_EQ(unit.shikakeNarabikaePass, (std::vector<int>{0, 1, 2, 3}));
  u.Frames(11);
  EXPECT_TRUE(unit.m_OnButton);
  EXPECT_EQ(unit.shikakeNarabikaePass, (std::vector<int>{0, 1, 2, 3}));
  u.Frames(1);
  ExpectAt(u, "Book3", a);
  ExpectAt(u, "Book1", c);
  EXPECT_EQ(unit.shikakeNarabikaePass, (std::vector<int>{2, 1, 0, 3}));
  EXPECT_FALSE(unit.m_OnButton);
  EXPECT_EQ(unit.m_PickUpObjNo, RearrangeUnit::PICK_UP_NASHI);
  EXPECT_TRUE(u.Texts(mark).empty());
  EXPECT_NEAR(unit.m_PosBK[2].y, a.y, 1e-5f);
  EXPECT_NEAR(unit.m_PosBK[2].x, a.x, 1e-5f);
}

TEST(RearrangeUnitsTest, TheLiftedSlotAgainPutsItDown) {
  UnitHarness u(Row("UnitShikakeNarabikae5"));
  ASSERT_NE(u.Arrive(), nullptr);
  const glm::vec3 b = At(u, "Book2");
  u.Enter(Taps({2}));
  ExpectAt(u, "Book2", b + glm::vec3(0, 0.05f, 0));
  u.Enter(Taps({2}));
  ExpectAt(u, "Book2", b);
  EXPECT_EQ(Unit<RearrangeUnit>(u).m_PickUpObjNo, RearrangeUnit::PICK_UP_NASHI);
  u.Enter(Taps({3, 2}));
  EXPECT_EQ(Unit<RearrangeUnit>(u).shikakeNarabikaePass, (std::vector<int>{0, 2, 1, 3, 4}));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 4);
}

// A close-up board opened with slot 1 lifted (its lift over), or in the middle of a swap: every
// object back where it rests at once, nothing lifted, not busy; the next swap rests at the heights
// it started from.
TEST(RearrangeUnitsTest, ABoardOpenedMidwaySettlesTheObjects) {
  UnitHarness u(Row("UnitShikakeNarabikae4"));
  ASSERT_NE(u.Arrive(), nullptr);
  auto& unit = Unit<RearrangeUnit>(u);
  const glm::vec3 a = At(u, "Book1"), b = At(u, "Book2");
  u.Enter(Taps({1}));
  u.unit()->SetActive(false);
  ExpectAt(u, "Book1", a);
  EXPECT_EQ(unit.m_PickUpObjNo, RearrangeUnit::PICK_UP_NASHI);
  u.unit()->SetActive(true);
  u.Enter(Taps({1, 2}));
  ExpectAt(u, "Book1", b);
  ExpectAt(u, "Book2", a);
  EXPECT_EQ(unit.shikakeNarabikaePass, (std::vector<int>{1, 0, 2, 3}));

  u.Enter(Taps({3}));
  ASSERT_TRUE(u.Press("OnButton4"));
  u.Advance(0.3);
  u.unit()->SetActive(false);
  EXPECT_FALSE(unit.m_OnButton);
  u.Advance(0.5);
  ExpectAt(u, "Book3", unit.m_PosBK[2]);
  ExpectAt(u, "Book4", unit.m_PosBK[3]);
  EXPECT_EQ(unit.shikakeNarabikaePass, (std::vector<int>{1, 0, 2, 3}));
  u.unit()->SetActive(true);
  u.Enter(Taps({3, 4}));
  EXPECT_EQ(unit.shikakeNarabikaePass, (std::vector<int>{1, 0, 3, 2}));
  EXPECT_NEAR(At(u, "Book3").y, a.y, 1e-4f);
  EXPECT_TRUE(u.Solves());
}

// Left unsolved, in the middle of a swap too, the objects go back to where they stood at the
// unit's creation; solved, they stay. `UnitShikakeNarabikae5` tells the room once an object.
TEST(RearrangeUnitsTest, LeavingPutsAnUnsolvedRowBack) {
  for (const char* type : {"UnitShikakeNarabikae4", "UnitShikakeNarabikae5"}) {
    SCOPED_TRACE(type);
    const UnitRow& row = Row(type);
    UnitHarness u(row);
    BookShelf::calls = 0;
    u.game().FindWithTag("RoomController")->AddComponent<BookShelf>();
    ASSERT_NE(u.Arrive(), nullptr);
    const Display fresh = u.display();
    u.Enter(Taps({1, 2, 3}));
    ASSERT_TRUE(u.Press("OnButton4"));
    u.Advance(0.3);
    u.Leave();
    u.Advance(1);
    EXPECT_EQ(u.display(), fresh);
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(row.right);
    EXPECT_TRUE(u.Solves());
    const Display solved = u.display();
    u.Leave();
    EXPECT_EQ(u.display(), solved);
    EXPECT_EQ(BookShelf::calls, type == std::string("UnitShikakeNarabikae5") ? 10 : 0);
    EXPECT_TRUE(u.Errors().empty());
  }
}

TEST(RearrangeUnitsTest, OkWritesTheSlotsToTheLog) {
  UnitHarness u(Row("UnitShikakeNarabikae4"));
  ASSERT_NE(u.Arrive({{"m_OnHint", true}, {"m_HintNo", 90}}), nullptr);
  u.Enter(Taps({1, 3, 2, 3}));
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(u.game().LogLines("pass = "), (std::vector<std::string>{"pass = 2 0 1 3"}));
  UnitHarness five(Row("UnitShikakeNarabikae5"));
  ASSERT_NE(five.Arrive(), nullptr);
  ASSERT_TRUE(five.Ok());
  EXPECT_TRUE(five.game().LogLines("pass = ").empty());
}

TEST(RearrangeUnitsTest, SixTapsPushFiveBeadsAndBringThemBack) {
  UnitHarness u(Row("UnitShikakeSoroban5x3"));
  ASSERT_NE(u.Arrive(), nullptr);
  auto y = [&](int bead) { return At(u, "Rod2/Bead" + std::to_string(bead)).y; };
  for (int pushed = 1; pushed <= 5; ++pushed) {
    u.Enter(Taps({2}));
    for (int bead = 1; bead <= 5; ++bead) {
      EXPECT_FLOAT_EQ(y(bead), bead <= pushed ? 0.4f + 0.1f * static_cast<float>(bead) : 0.2f)
          << pushed << " pushed, bead " << bead;
    }
  }
  ASSERT_TRUE(u.Press("OnButton2"));
  u.Advance(0.1);
  for (int bead = 1; bead <= 5; ++bead) EXPECT_LT(y(bead), 0.4f + 0.1f * static_cast<float>(bead)) << bead;
  u.Advance(0.11);
  for (int bead = 1; bead <= 5; ++bead) EXPECT_FLOAT_EQ(y(bead), 0.2f) << bead;
  EXPECT_EQ(Unit<SorobanUnit>(u).shikakeSoroban5x3Pass, (std::vector<int>{0, 0, 0}));
  EXPECT_FLOAT_EQ(At(u, "Rod1/Bead1").y, 0.2f);
}

TEST(RearrangeUnitsTest, SettingsThatDoNotFit) {
  {
    UnitHarness u(Row("UnitShikakeSoroban5x3"));
    ASSERT_NE(u.Arrive({{"m_Obj2Pass", {"Rod2/Bead1", "Rod2/Bead2"}}, {"m_KomaAtoPos", {0.5, 0.6}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("UnitShikakeSoroban5x3 on 'Unit': m_Obj2Pass holds 2 paths, m_Obj1Pass 5"));
    EXPECT_TRUE(u.game().LogContains("m_KomaAtoPos holds 2 heights for 5 beads"));
    u.Enter(Taps({2, 2, 2, 1, 1, 1}));
    EXPECT_FLOAT_EQ(At(u, "Rod2/Bead2").y, 0.6f);
    EXPECT_FLOAT_EQ(At(u, "Rod2/Bead3").y, 0.2f);
    EXPECT_FLOAT_EQ(At(u, "Rod1/Bead3").y, 0.2f);
  }
  {
    UnitHarness u(Row("UnitShikakeNarabikae4"));
    ASSERT_NE(u.Arrive({{"m_Kaito", {0, 1, 2}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_Kaito holds 3 objects for 4 slots; it can never be solved"));
    EXPECT_FALSE(u.Solves());
  }
  {
    UnitHarness u(Row("UnitShikakePicturePuzzle3x4"));
    ASSERT_NE(u.Arrive({{"m_SetPartsNo", 13}, {"m_PicturePath", {"Frame/Piece1", "Frame/Piece2"}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_PicturePath holds 2 paths for 12"));
    EXPECT_TRUE(u.game().LogContains("m_SetPartsNo 13 is no piece (1..12)"));
    App::itemInfo[kPieceItem] = Const::ItemInfo::SELECT_ITEM;
    u.Enter({"OnButton1c", "OnButton1a", "OnButton1b"});
    EXPECT_EQ(u.Count("DeleteItem"), 0);
    EXPECT_EQ(Unit<Puzzle>(u).shikakePicturePuzzle3x4Pass[0], 1);
    EXPECT_EQ(u.Count("UnlockLockImage"), 0);
  }
}

// The board as the pieces stand, the missing piece hidden until it is placed.
UnitRow FreshPicture() {
  UnitRow row = Row("UnitShikakePicturePuzzle3x4");
  row.prepare = nullptr;
  row.positions = Standing({2, 0, 1, 3, 5, 4, 6, 7, 8, 9, 10, 11});  // 12 is not placed: cell 11 is empty
  return row;
}

TEST(RearrangeUnitsTest, TheBoardIsReadFromWhereThePiecesStand) {
  UnitRow row = FreshPicture();
  row.positions[3] = Puzzle::m_PartsPos(3) + glm::vec3(0.15f, -0.12f, 0.0f);  // still in cell 4
  row.positions[6] = Puzzle::m_PartsPos(7) + glm::vec3(0.2f, 0.0f, 0.0f);    // right of the frame
  row.positions[8] = Puzzle::m_PartsPos(9) + glm::vec3(0.02f, 0.0f, 0.0f);   // beside piece 10 in cell 10
  UnitHarness u(row);
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_EQ(Unit<Puzzle>(u).shikakePicturePuzzle3x4Pass, (std::vector<int>{2, 3, 1, 4, 6, 5, 0, 8, 0, 10, 11, 0}));
  const auto errors = u.NewErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("piece 7 stands in no cell"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("pieces 9 and 10 stand in cell 10; the nearer, 10, counts"), std::string::npos)
      << errors[1];
  EXPECT_FALSE(u.part("Piece12")->activeSelf());
  EXPECT_TRUE(u.part("Piece11")->activeSelf());
}

// With the missing piece selected in the bar a tap on an empty cell places it (the item removed,
// its event saved); on an occupied cell it picks or swaps as without. A tap on an empty cell with
// nothing picked and the item not selected does nothing, silently.
TEST(RearrangeUnitsTest, ThePieceFromTheBar) {
  UnitHarness u(FreshPicture());
  ASSERT_NE(u.Arrive(), nullptr);
  auto& unit = Unit<Puzzle>(u);
  const auto& pass = unit.shikakePicturePuzzle3x4Pass;
  u.Enter({"OnButton3d"});
  EXPECT_TRUE(u.Texts().empty());
  App::itemInfo[kPieceItem] = Const::ItemInfo::SELECT_ITEM;
  u.Enter({"OnButton1a"});
  EXPECT_EQ(unit.m_SelectPartsNo, 2);
  EXPECT_NEAR(At(u, "Piece2").z, Puzzle::m_SelectPosZ, 1e-5f);
  u.Enter({"OnButton1b"});
  EXPECT_EQ(pass, (std::vector<int>{3, 2, 1, 4, 6, 5, 7, 8, 9, 10, 11, 0}));
  ExpectAt(u, "Piece2", Puzzle::m_PartsPos(1));
  ExpectAt(u, "Piece3", Puzzle::m_PartsPos(0));
  u.game().memoryStore()->ResetCounters();
  std::size_t mark = u.mark();
  u.Enter({"OnButton3d"});
  EXPECT_EQ(u.Texts(mark), (Texts{"AudioMixerController PlayButtonTapSound", "ItemController DeleteItem 50"}));
  EXPECT_TRUE(App::eventInfo[kPlaced]);
  EXPECT_GE(u.game().memoryStore()->writes(), 1);
  EXPECT_EQ(pass[11], 12);
  EXPECT_TRUE(u.part("Piece12")->activeSelf());
  ExpectAt(u, "Piece12", Puzzle::m_PartsPos(11));
  u.Enter({"OnButton1a", "OnButton1c", "OnButton2a"});
  EXPECT_EQ(u.Count("UnlockLockImage"), 0);
  mark = u.mark();
  ASSERT_TRUE(u.Press("OnButton2b"));
  EXPECT_EQ(u.Texts(mark), (Texts{"AudioMixerController PlayButtonTapSound", "UIController UnlockLockImage"}));
  EXPECT_TRUE(App::eventInfo[UnitHarness::kEvent]);
}

// A picked piece goes into the empty cell and the cell it left is empty; that never completes the
// picture, so nothing is tested then. A picked piece put back settles. The piece from the bar,
// once on the board, is not placed a second time.
TEST(RearrangeUnitsTest, APieceMovesIntoTheEmptyCell) {
  UnitRow row = FreshPicture();
  row.positions = Standing({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10});
  row.prepare = [] { App::eventInfo[kPlaced] = true; };
  row.positions[10] = glm::vec3(5.0f, 5.0f, 0.0f);  // piece 11 lies off the board
  UnitHarness u(row);
  ASSERT_NE(u.Arrive(), nullptr);
  u.NewErrors();
  auto& unit = Unit<Puzzle>(u);
  App::itemInfo[kPieceItem] = Const::ItemInfo::SELECT_ITEM;  // the piece is already on the board
  u.Enter({"OnButton3d"});
  EXPECT_TRUE(u.Texts().empty());
  EXPECT_EQ(unit.shikakePicturePuzzle3x4Pass[11], 0);
  u.Enter({"OnButton3c"});
  u.Enter({"OnButton3c"});
  EXPECT_EQ(unit.m_SelectPartsNo, Puzzle::PARTS_NASHI);
  EXPECT_NEAR(At(u, "Piece12").z, Puzzle::m_NeutralPosZ, 1e-5f);
  u.Enter({"OnButton3c", "OnButton3d"});
  EXPECT_EQ(unit.shikakePicturePuzzle3x4Pass[10], 0);
  EXPECT_EQ(unit.shikakePicturePuzzle3x4Pass[11], 12);
  ExpectAt(u, "Piece12", Puzzle::m_PartsPos(11));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 4);
  EXPECT_EQ(u.Count("UnlockLockImage"), 0);
}

// The board lives in the pieces' places: left in the middle of a lift or a swap, every piece
// settles in its cell at rest, and the board comes back as it was. A tap on a piece still moving
// takes it from its cell at once.
TEST(RearrangeUnitsTest, TheBoardSurvivesLeaving) {
  UnitHarness u(FreshPicture());
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter({"OnButton1a"});
  ASSERT_TRUE(u.Press("OnButton1b"));
  u.Advance(0.2);
  ASSERT_TRUE(u.Press("OnButton1b"));  // piece 2, on its way to the second cell: picked there
  ExpectAt(u, "Piece2", {Puzzle::m_PartsPos(1).x, Puzzle::m_PartsPos(1).y, At(u, "Piece2").z});
  EXPECT_EQ(Unit<Puzzle>(u).m_SelectPartsNo, 2);
  u.Advance(0.6);
  ExpectAt(u, "Piece2", {Puzzle::m_PartsPos(1).x, Puzzle::m_PartsPos(1).y, Puzzle::m_SelectPosZ});
  ExpectAt(u, "Piece3", Puzzle::m_PartsPos(0));
  ASSERT_TRUE(u.Press("OnButton1c"));
  u.Advance(0.15);
  u.Leave();
  u.Advance(1);
  for (int c = 0; c < 3; ++c) {
    const int piece = std::vector<int>{3, 1, 2}[static_cast<std::size_t>(c)];
    ExpectAt(u, "Piece" + std::to_string(piece), Puzzle::m_PartsPos(c));
  }
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_EQ(Unit<Puzzle>(u).shikakePicturePuzzle3x4Pass, (std::vector<int>{3, 1, 2, 4, 6, 5, 7, 8, 9, 10, 11, 0}));
  EXPECT_TRUE(u.NewErrors().empty());
}

}  // namespace
}  // namespace game::test
