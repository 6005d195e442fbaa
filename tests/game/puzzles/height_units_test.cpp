// Height units: the checklist rows of the six classes, and what is their own (levels that wrap,
// the gauges, the pulse, the objects shown or moved to their heights, the wait before the move,
// settings that do not fit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/height_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;
using Texts = std::vector<std::string>;

// "GrpMemori/Image<K>_<i>" for K = 1..columns, i = 1..top.
std::vector<std::string> Gauges(int columns, int top) {
  std::vector<std::string> out;
  // Column by column, lowest image first, so for four columns Image1_1 to Image1_4 take indices 0
  // to 3 and Image2_2 takes index 5. The missing image test erases a child by that index, so a
  // change of order here would make it remove another image.
  for (int k = 1; k <= columns; ++k) {
    for (int i = 1; i <= top; ++i) out.push_back("GrpMemori/Image" + std::to_string(k) + "_" + std::to_string(i));
  }
  return out;
}

// The gauge lists of the plain gauge units: references to the images above.
engine::Json GaugeLists(int columns, int top) {
  engine::Json j = engine::Json::object();
  for (int k = 1; k <= columns; ++k) {
    engine::Json list = engine::Json::array();
    for (int i = 1; i <= top; ++i) {
      // The reference starts at the unit itself, "Unit/...", while Gauges gives the same image
      // relative to the unit. Both spellings have to change together when the group or the naming
      // changes.
      list.push_back({{"ref", "Unit/GrpMemori/Image" + std::to_string(k) + "_" + std::to_string(i)}});
    }
    j["m_Memori" + std::to_string(k) + "Obj"] = list;
  }
  return j;
}

// A gauge unit's buttons below the object tagged "Rack", after the prefix "Gauge/".
engine::Json GaugeButtons(int columns) {
  engine::Json j = {{"m_Tag", "Rack"}, {"m_ObjKyotsuPass", "Gauge/"}};
  for (int k = 1; k <= columns; ++k) j["m_Button" + std::to_string(k) + "Pass"] = "Button" + std::to_string(k);
  return j;
}

// Builds a row for one gauge class. `found` marks the classes that look their images up by name
// below the unit; the others get the lists of references merged in. The settings passed in are
// merged over the shared button paths, and `key` stays empty for a class that keeps nothing
// between creations.
UnitRow GaugeRow(const char* type, int columns, bool found, engine::Json settings, std::vector<std::string> right,
                 std::vector<std::string> wrong, std::string key = {}, Gate gate = Gate::Int) {
  // A gauge has as many levels above zero as there are columns: four columns of 4 images make 16,
  // five columns of 5 make 25.
  const int top = columns;
  engine::Json s = Merge(GaugeButtons(columns), settings);
  if (!found) s = Merge(s, GaugeLists(columns, top));
  return {.type = type, .handlers = Buttons(1, columns), .records = Records::End, .animation = 0.1,
          .busy = Busy::Flag, .reset = Reset::None, .key = std::move(key), .gate = gate, .groups = {"GrpMemori"},
          .lockAtCreation = true, .images = Gauges(columns, top), .answer = columns == 4 ? "m_Ango" : "m_Kaito",
          .emptyAnswerSolves = false, .settings = s, .right = std::move(right), .wrong = std::move(wrong)};
}

// Paths for a grid of four columns by four objects, such as "Col2/Obj3" in m_Obj2Pass, all below
// the tagged object and the prefix "Shelf/". The position in a list decides the level: the first
// path belongs to level 1, since level 0 shows none.
engine::Json ObjectGrid() {
  engine::Json j = {{"m_Tag", "Rack"}, {"m_ObjKyotsuPass", "Shelf/"}};
  for (int k = 1; k <= 4; ++k) {
    engine::Json column = engine::Json::array();
    for (int i = 1; i <= 4; ++i) column.push_back("Col" + std::to_string(k) + "/Obj" + std::to_string(i));
    j["m_Obj" + std::to_string(k) + "Pass"] = column;
  }
  return j;
}

const engine::Json kLift = {{"m_Tag", "Rack"},
                            {"m_ObjPass", {"Lift/Obj1", "Lift/Obj2", "Lift/Obj3", "Lift/Obj4", "Lift/Obj5"}},
                            {"IdoHoko", 1},
                            {"m_TakasaPos", {0.2, 0.5, 0.8}}};

// The rows are built once and live until the program ends, so the references handed out by Row
// stay valid. In each row `right` taps a column as often as its answer says, and `wrong` is the
// same list with one tap taken out, so it misses by a single level.
const std::vector<UnitRow>& HeightRows() {
  static const std::vector<UnitRow> rows = [] {
    std::vector<UnitRow> r;
    // Answer 2, 0, 1, 3: two taps on column 1, none on 2, one on 3 and three on 4. The wrong list
    // taps column 1 once and ends at 1, 0, 1, 3.
    r.push_back(GaugeRow("UnitShikakeTakasa4", 4, false, {{"m_Ango", {2, 0, 1, 3}}}, Taps({1, 1, 3, 4, 4, 4}),
                         Taps({1, 3, 4, 4, 4})));
    // Column 1 needs its top level 5, reached by five taps; a sixth would wrap it to 0. The wrong
    // list stops at 4.
    r.push_back(GaugeRow("UnitShikakeTakasa5", 5, false, {{"m_Kaito", {5, 0, 1, 0, 2}}},
                         Taps({1, 1, 1, 1, 1, 3, 5, 5}), Taps({1, 1, 1, 1, 3, 5, 5})));
    r.push_back(GaugeRow("UnitShikakeTakasa4ButtonScaleUp", 4, true, {{"m_Ango", {1, 0, 4, 2}}},
                         Taps({1, 3, 3, 3, 3, 4, 4}), Taps({1, 3, 3, 3, 4, 4}), "Takasa4", Gate::Array));
    r.push_back(GaugeRow("UnitShikakeTakasa5ButtonScaleUp", 5, true, {{"m_Kaito", {0, 3, 0, 1, 5}}},
                         Taps({2, 2, 2, 4, 5, 5, 5, 5, 5}), Taps({2, 2, 4, 5, 5, 5, 5, 5}), "Takasa5"));
    r.push_back({.type = "UnitShikakeTakasaObj4", .handlers = Buttons(1, 4), .reset = Reset::None,
                 .answer = "m_Ango", .emptyAnswerSolves = false,
                 .settings = Merge(ObjectGrid(), {{"m_Ango", {3, 0, 4, 1}}}),
                 .right = Taps({1, 1, 1, 3, 3, 3, 3, 4}), .wrong = Taps({1, 1, 3, 3, 3, 3, 4})});
    // With three heights the answer may use levels 0 to 2. The right taps give 1, 2, 0, 1, 2, and
    // the wrong ones leave column 2 at level 1.
    r.push_back({.type = "UnitShikakeTakasaObj5", .handlers = Buttons(1, 5), .animation = 0.2, .reset = Reset::None,
                 .key = "TakasaObj5", .msg = true, .moves = true, .answer = "m_Ango", .emptyAnswerSolves = false,
                 .settings = Merge(kLift, {{"m_Ango", {1, 2, 0, 1, 2}}}),
                 .right = Taps({1, 2, 2, 4, 5, 5}), .wrong = Taps({1, 2, 4, 5, 5})});
    return r;
  }();
  return rows;
}

INSTANTIATE_TEST_SUITE_P(HeightUnits, UnitChecklist, ::testing::ValuesIn(HeightRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(HeightRows(), type); }

// The first list holds names the class must have, the second names it must not have. The absent
// ones matter as much: they catch a setting or handler of a sibling class, or one column too many,
// being described on the wrong type.
TEST(HeightUnitsTest, EachClassHasItsOwnSettingNames) {
  EXPECT_TRUE(HasNames("UnitShikakeTakasa4", {"m_Tag", "m_ObjKyotsuPass", "m_Button4Pass", "m_Memori4Obj", "m_Ango",
                                              "OsuHoko", "m_MoveValue", "OnButton4", "OnOKButton"},
                       {"m_Button5Pass", "m_Memori5Obj", "m_ScaleValue", "m_TagName", "OnButton5"}));
  EXPECT_TRUE(HasNames("UnitShikakeTakasa5", {"m_Button5Pass", "m_Memori5Obj", "m_Kaito", "OnButton5"}, {"m_Ango"}));
  EXPECT_TRUE(HasNames("UnitShikakeTakasa4ButtonScaleUp", {"m_ScaleValue", "m_Ango", "m_Button4Pass"},
                       {"m_Memori1Obj", "OsuHoko"}));
  EXPECT_TRUE(HasNames("UnitShikakeTakasa5ButtonScaleUp", {"m_ScaleValue", "m_Kaito", "m_Button5Pass"},
                       {"m_Memori1Obj", "OsuHoko"}));
  EXPECT_TRUE(HasNames("UnitShikakeTakasaObj4", {"m_Tag", "m_ObjKyotsuPass", "m_Obj1Pass", "m_Obj4Pass", "m_Ango"},
                       {"m_Obj5Pass", "m_Button1Pass", "m_OnSendMessage"}));
  EXPECT_TRUE(HasNames("UnitShikakeTakasaObj5", {"m_Tag", "m_ObjPass", "IdoHoko", "m_TakasaPos", "m_MoveScreenTime",
                                                 "m_OnSendMessage", "m_SendTag", "m_SendMessage", "OnButton5"},
                       {"m_ObjKyotsuPass", "m_Button1Pass", "OnButton6"}));
  // Defaults that hold when the content sets nothing, read from objects made without an engine.
  // The array sizes are part of them: five images for a column of five, four paths for a column of
  // four, five heights of zero.
  EXPECT_FLOAT_EQ(UnitShikakeTakasa5ButtonScaleUp().m_ScaleValue, 1.1f);
  EXPECT_EQ(UnitShikakeTakasa4ButtonScaleUp().m_HintNoTBL, std::vector<int>{0});
  EXPECT_EQ(UnitShikakeTakasa5().m_MemoriObj[4].size(), 5u);
  EXPECT_EQ(UnitShikakeTakasaObj4().m_GridPass[3].size(), 4u);
  EXPECT_EQ(UnitShikakeTakasaObj5().m_TakasaPos, std::vector<float>(5, 0.0f));
}

// How many of column `column`'s gauge images are shown; -1 when they do not run 1..v.
int Gauge(const UnitHarness& u, int column, int top) {
  // Counts upward and checks that each shown image directly follows the previous one. With images
  // 1 and 3 shown, the count is 1 when i is 3, which differs from 2, so the result is -1. The
  // images must exist, as each one found is used at once.
  int shown = 0;
  for (int i = 1; i <= top; ++i) {
    const engine::Object* o =
        u.unit()->Find("GrpMemori/Image" + std::to_string(column) + "_" + std::to_string(i));
    if (o->activeSelf()) {
      if (shown != i - 1) return -1;
      ++shown;
    }
  }
  return shown;
}

TEST(HeightUnitsTest, FiveTapsBringAGaugeBackToZero) {
  for (const char* type : {"UnitShikakeTakasa4", "UnitShikakeTakasa4ButtonScaleUp"}) {
    SCOPED_TRACE(type);
    UnitHarness u(Row(type));
    ASSERT_NE(u.Arrive(), nullptr);
    // A gauge of four images has five states, 0 to 4, so the fifth tap is the one that wraps.
    for (int level : {1, 2, 3, 4, 0}) {
      u.Enter(Taps({2}));
      EXPECT_EQ(Gauge(u, 2, 4), level);
    }
    EXPECT_EQ(Gauge(u, 1, 4), 0);
  }
}

TEST(HeightUnitsTest, LevelsOneZeroFourTwoAreKeptAs1042) {
  UnitHarness u(Row("UnitShikakeTakasa4ButtonScaleUp"));
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({1, 3, 3, 3, 3, 4, 4}));
  EXPECT_EQ(App::shikakePass["Takasa4"], "1042");
  // Leaves without solving, so the entry stays in the map and the second arrival has to light the
  // gauges from "1042": column 3 at 4 and column 4 at 2.
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_EQ(Gauge(u, 3, 4), 4);
  EXPECT_EQ(Gauge(u, 4, 4), 2);
}

// The pulse goes to `m_ScaleValue` (1.1 when unset) in 0.05 s and back in 0.05 s; the level
// rises when it ends, so OK in the pulse judges the level before the tap, and a tap in it is
// dropped without a sound.
TEST(HeightUnitsTest, ThePulseAndWhatATapInItDoes) {
  UnitHarness u(Row("UnitShikakeTakasa5ButtonScaleUp"));
  // The answer is one tap on column 1, so the same unit can fail during the pulse at level 0 and
  // solve after it at level 1.
  ASSERT_NE(u.Arrive({{"m_Kaito", {1, 0, 0, 0, 0}}}), nullptr);
  engine::Object* button = u.part("Button1");
  ASSERT_TRUE(u.Press("OnButton1"));
  // Stops exactly at the turning point, where the scale is at its largest and the pulse is still
  // running for the taps below.
  u.Advance(0.05);
  EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-4f);
  // Marks the timeline after the first tap, so its own sound is not counted in the checks that
  // follow.
  const std::size_t mark = u.mark();
  ASSERT_TRUE(u.Press("OnButton1"));
  ASSERT_TRUE(u.Press("OnButton2"));
  EXPECT_TRUE(u.Texts(mark).empty());
  // OK is not blocked by the pulse. It compares level 0 with the answer 1 and plays the locked
  // sound; the gauge still shows 0.
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(u.Texts(mark), Texts{"AudioMixerController PlayLockKeySound"});
  EXPECT_EQ(Gauge(u, 1, 5), 0);
  // Together with the 0.05 s before, this makes 0.11 s, just past the whole pulse. Column 1 has
  // risen once and column 2 not at all, so the two taps made during the pulse were dropped and not
  // queued.
  u.Advance(0.06);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  EXPECT_EQ(Gauge(u, 1, 5), 1);
  EXPECT_EQ(Gauge(u, 2, 5), 0);
  EXPECT_TRUE(u.Solves());
}

TEST(HeightUnitsTest, ThreeHeightsCycleAndComeBackAtOnce) {
  UnitHarness u(Row("UnitShikakeTakasaObj5"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* obj = u.part("Obj3");
  const glm::vec3 authored = obj->transform().localPosition();
  // From level 0 the four taps lead to levels 1, 2, 0 and 1. The third shows the wrap back to the
  // first height, and the last leaves level 1, kept as the middle digit of "00100".
  for (float y : {0.5f, 0.8f, 0.2f, 0.5f}) {
    ASSERT_TRUE(u.Press("OnButton3"));
    u.Advance(0.1);
    // Halfway through the 0.2 s the object must not be at its target yet; 0.11 s more takes it
    // past the end, where it must stand exactly on the height with x and z untouched.
    EXPECT_GT(std::abs(obj->transform().localPosition().y - y), 0.01f) << "moves over 0.2 s";
    u.Advance(0.11);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, y);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, authored.x);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().z, authored.z);
  }
  EXPECT_EQ(App::shikakePass["TakasaObj5"], "00100");
  u.Leave();
  // Puts the object back where it stood before the taps, so the height of 0.5 seen after the next
  // arrival must come from the kept entry and not from the finished move.
  obj->transform().SetLocalPosition(authored);
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 0.5f);
}

// A tap in a move starts a new one from where the object is; it ends at the last target.
TEST(HeightUnitsTest, ATapInAMoveTakesOverFromWhereTheObjectIs) {
  UnitHarness u(Row("UnitShikakeTakasaObj5"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* obj = u.part("Obj1");
  ASSERT_TRUE(u.Press("OnButton1"));
  u.Advance(0.1);
  const float between = obj->transform().localPosition().y;
  EXPECT_GT(between, 0.2f);
  EXPECT_LT(between, 0.5f);
  // Unlike the pulse of the gauge units, a running move does not drop a tap: the level goes on to
  // 2 and the target becomes 0.8.
  ASSERT_TRUE(u.Press("OnButton1"));
  u.Frames(1);
  // One frame later the object is no lower than before and still below 0.6, so the new move
  // neither restarts from 0.2 nor jumps to its end.
  EXPECT_GE(obj->transform().localPosition().y, between);
  EXPECT_LT(obj->transform().localPosition().y, 0.6f);
  u.Advance(0.25);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 0.8f);
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 2);
}

// After a solve the next creation starts from level 0, every object at the first height; the
// message goes out after the event is saved, and the move waits `m_MoveScreenTime`.
TEST(HeightUnitsTest, TheObjectsAfterASolveAndTheWaitBeforeTheMove) {
  const UnitRow& row = Row("UnitShikakeTakasaObj5");
  UnitHarness u(row);
  ASSERT_NE(u.Arrive({{"m_OnSendMessage", true}, {"m_SendTag", "Receiver"}, {"m_SendMessage", "Ping"},
                      {"m_OnMoveScreenAfterUnlock", true}, {"m_MoveScreenNo", 271}, {"m_MoveScreenTime", 2.5}}),
            nullptr);
  u.Enter(row.right);
  const std::size_t mark = u.mark();
  ASSERT_TRUE(u.Ok());
  // The order is part of the check: unlock, then message, then the wall. The entry at mark + 1 is
  // the message, and its record shows that the event was already set when the receiver got it.
  ASSERT_EQ(u.Texts(mark),
            (Texts{"UIController UnlockLockImage", "Receiver Ping", "PanelWall UnDispMoveButton"}));
  EXPECT_TRUE(u.timeline()[mark + 1].eventSet);
  // 2.4 s is short of the wait of 2.5 s and 2.55 s is past it, so the move must happen once, in
  // between.
  u.Advance(2.4);
  EXPECT_EQ(u.Count("OnScreenButton"), 0);
  u.Advance(0.15);
  EXPECT_EQ(u.Count("OnScreenButton"), 1);
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  // The right taps had made the levels 1, 2, 0, 1, 2. Had that entry outlived the solve, objects
  // 1, 2, 4 and 5 would stand higher than 0.2 and OK would solve again.
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(u.part("Obj" + std::to_string(i))->transform().localPosition().y, 0.2f);
  EXPECT_FALSE(u.Solves());
}

// Level 0 hides the column's four objects, level v shows only the v-th; creation leaves them as
// the room has them.
TEST(HeightUnitsTest, TheObjectsOfAColumnShowItsLevel) {
  UnitHarness u(Row("UnitShikakeTakasaObj4"));
  ASSERT_NE(u.Arrive(), nullptr);
  // Lists the numbers of the shown objects rather than counting them, since a column shows a
  // single object for its level and not a run from the bottom like a gauge.
  auto shown = [&](int column) {
    std::vector<int> out;
    for (int i = 1; i <= 4; ++i) {
      if (u.part("Col" + std::to_string(column) + "/Obj" + std::to_string(i))->activeSelf()) out.push_back(i);
    }
    return out;
  };
  EXPECT_EQ(shown(2), (std::vector<int>{1, 2, 3, 4}));
  u.Enter(Taps({2, 2, 2}));
  EXPECT_EQ(shown(2), (std::vector<int>{3}));
  // These make five taps in all, which wraps level 3 over 4 to 0 and hides the column. Column 1,
  // never tapped, still shows all four.
  u.Enter(Taps({2, 2}));
  EXPECT_TRUE(shown(2).empty());
  EXPECT_EQ(shown(1), (std::vector<int>{1, 2, 3, 4}));
  // Leaves the room showing Obj1. The new unit starts at level 0 without touching the objects, so
  // its first tap goes to level 1 and the picture does not change; had the level been kept, the
  // tap would show Obj2.
  u.Enter(Taps({2}));
  u.Leave();
  ASSERT_NE(u.Arrive(), nullptr);
  EXPECT_EQ(shown(2), (std::vector<int>{1}));
  u.Enter(Taps({2}));
  EXPECT_EQ(shown(2), (std::vector<int>{1})) << "the first tap after a new start is level 1";
}

// Settings that do not fit are logged at creation, naming the unit, the setting and the lengths;
// the unit reads nothing outside its arrays and still takes taps.
TEST(HeightUnitsTest, SettingsThatDoNotFit) {
  // `logged` is a part of the first error expected, and `solvable` says whether the row's right
  // taps still solve. Missing paths or images leave the levels countable, so those cases solve; an
  // empty list of heights or an answer of the wrong length does not.
  const struct {
    const char* type;
    engine::Json settings;
    const char* logged;
    bool solvable;
  } cases[] = {
      {"UnitShikakeTakasaObj4", {{"m_Obj3Pass", {"Col3/Obj1", "Col3/Obj2"}}},
       "UnitShikakeTakasaObj4 on 'Unit': m_Obj3Pass holds 2 paths, m_Obj1Pass 4", true},
      {"UnitShikakeTakasaObj4", {{"m_Obj1Pass", {"Col1/Obj1", "Col1/Obj2"}}},
       "m_Obj1Pass holds 2 objects for levels up to 4", true},
      {"UnitShikakeTakasaObj5", {{"m_ObjPass", {"Lift/Obj1", "Lift/Obj2"}}}, "m_ObjPass holds 2 paths for 5", true},
      {"UnitShikakeTakasaObj5", {{"m_TakasaPos", engine::Json::array()}}, "m_TakasaPos holds no height", false},
      {"UnitShikakeTakasaObj5", {{"m_Ango", {1, 2, 0}}}, "m_Ango holds 3 levels for 5 columns; it can never be solved",
       false},
      {"UnitShikakeTakasa4", {{"m_Memori2Obj", {nullptr, {{"ref", "Unit/GrpMemori/Image2_2"}}}}},
       "m_Memori2Obj holds 2 images for levels up to 4", true},
      {"UnitShikakeTakasa4", {{"m_Memori2Obj", {nullptr, nullptr, nullptr, nullptr}}}, "m_Memori2Obj[0] names no image",
       true},
      {"UnitShikakeTakasa5ButtonScaleUp", {{"m_Kaito", {0, 3, 0, 1}}}, "m_Kaito holds 4 levels for 5 columns", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.settings.dump());
    const UnitRow& row = Row(c.type);
    UnitHarness u(row);
    ASSERT_NE(u.Create(c.settings), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    u.MoveEnd();
    u.Enter(row.right);
    // Every tap must sound, whatever the fault, which shows that the unit went on taking input
    // after logging it.
    EXPECT_EQ(u.Count("PlayButtonTapSound"), static_cast<int>(row.right.size()));
    EXPECT_EQ(u.Solves(), c.solvable);
  }
}

TEST(HeightUnitsTest, AMissingGaugeImageIsLogged) {
  UnitHarness u(Row("UnitShikakeTakasa4ButtonScaleUp"));
  ASSERT_NE(u.Create({}, [](engine::Json& unit) {
    for (auto& c : unit["children"]) {
      // Index 5 is the sixth child: four images of column 1, then Image2_1, then Image2_2.
      if (c["name"] == "GrpMemori") c["children"].erase(5);  // Image2_2
    }
  }), nullptr);
  EXPECT_EQ(u.NewErrors(), (std::vector<std::string>{
                               "UnitShikakeTakasa4ButtonScaleUp on 'Unit': no child 'GrpMemori/Image2_2'"}));
  u.MoveEnd();
  // Three taps pass level 2, whose image is gone, and go on to level 3. The images after the gap
  // must still light up.
  u.Enter(Taps({2, 2, 2}));
  EXPECT_TRUE(u.unit()->Find("GrpMemori/Image2_3")->activeSelf());
}

// Eleven heights cannot be kept one digit an object: the unit plays and keeps nothing. A kept
// level that its own heights do not reach reads as absent.
TEST(HeightUnitsTest, HeightsBeyondTheKeptDigitsAndKeptLevelsBeyondTheHeights) {
  const UnitRow& row = Row("UnitShikakeTakasaObj5");
  {
    UnitHarness u(row);
    engine::Json heights = engine::Json::array();
    // Heights 0.2, 0.3 and so on up to 1.2 at index 10. Ten taps reach that level, which needs two
    // digits and so has no place in an entry of one digit an object; the answer asks for it, so
    // the unit still solves.
    for (int i = 0; i < 11; ++i) heights.push_back(0.2 + 0.1 * i);
    ASSERT_NE(u.Arrive({{"m_TakasaPos", heights}, {"m_Ango", {10, 0, 0, 0, 0}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_TakasaPos holds 11 values"));
    for (int i = 0; i < 10; ++i) u.Enter(Taps({1}));
    EXPECT_FALSE(App::shikakePass.contains("TakasaObj5"));
    EXPECT_NEAR(u.part("Obj1")->transform().localPosition().y, 1.2f, 1e-5f);
    EXPECT_TRUE(u.Solves());
  }
  {
    UnitHarness u(row);
    // Three heights give levels 0 to 2, so a first digit of 3 makes the whole entry unusable and
    // object 1 goes to the first height.
    App::shikakePass["TakasaObj5"] = "30000";
    ASSERT_NE(u.Arrive(), nullptr);
    EXPECT_TRUE(u.game().LogContains("malformed"));
    EXPECT_FLOAT_EQ(u.part("Obj1")->transform().localPosition().y, 0.2f);
  }
}

}  // namespace
}  // namespace game::test
