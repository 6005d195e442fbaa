// Colour-matching units: the checklist rows of the five classes, and what is their own (the
// colours going round the palette, the push of the three- and four-object units, a palette of
// the room shared by its units, faults of content).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "game/puzzles/color_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

const engine::Json kRed = {200, 40, 40, 255};
const engine::Json kGreen = {40, 200, 40, 255};
const engine::Json kBlue = {40, 40, 200, 128};
const engine::Json kWhite = {250, 250, 250, 255};
const engine::Json kPalette3 = {{{"type", "ShikakeIroAwaseColor3"}, {"m_Color", {kRed, kGreen, kBlue}}}};
const engine::Json kPalette = {{{"type", "ShikakeIroAwaseColor"}, {"m_Color", {kRed, kGreen, kBlue, kWhite}}}};

engine::Color32 Color(const engine::Json& c) {
  return {c[0].get<std::uint8_t>(), c[1].get<std::uint8_t>(), c[2].get<std::uint8_t>(), c[3].get<std::uint8_t>()};
}

UnitRow ColorRow(const std::string& type, int objects) {
  return {.type = type, .handlers = Buttons(1, objects), .reset = Reset::None, .freshColor = kRed,
          .answer = "m_Kaito", .emptyAnswerSolves = false};
}

const std::vector<UnitRow>& ColorRows() {
  static const std::vector<UnitRow> rows = [] {
    std::vector<UnitRow> r;
    UnitRow c3 = ColorRow("UnitShikakeIroAwase3", 3);
    c3.animation = 0.1;
    c3.busy = Busy::Flag;
    c3.room = kPalette3;
    c3.settings = Merge(NumberedPaths(3), {{"m_Kaito", {1, 2, 0}}, {"m_OnMoveButton", true}, {"OsuHoko", 1}});
    c3.right = Taps({1, 2, 2});
    c3.wrong = Taps({1});
    r.push_back(c3);
    UnitRow c4 = ColorRow("UnitShikakeIroAwase4", 4);
    c4.animation = 0.1;
    c4.busy = Busy::Flag;
    c4.settings = Merge(NumberedPaths(4), {{"m_Kaito", {3, 0, 1, 0}},
                                           {"m_OnMoveButton", true},
                                           {"m_Color", {kRed, kGreen, kBlue, kWhite}}});
    c4.right = Taps({1, 1, 1, 3});
    c4.wrong = Taps({2});
    r.push_back(c4);
    UnitRow c6 = ColorRow("UnitShikakeIroAwase6", 6);
    c6.gate = Gate::Array;
    c6.room = kPalette;
    c6.settings = Merge(NumberedPaths(6), {{"m_Kaito", {0, 1, 0, 0, 0, 2}}});
    c6.right = Taps({2, 6, 6});
    c6.wrong = Taps({6});
    r.push_back(c6);
    UnitRow c8 = ColorRow("UnitShikakeIroAwase8", 8);
    c8.gate = Gate::Array;
    c8.room = kPalette;
    c8.settings = Merge(NumberedPaths(8), {{"m_Kaito", {0, 0, 0, 1, 0, 0, 0, 1}}});
    c8.right = Taps({4, 8});
    c8.wrong = Taps({4});
    r.push_back(c8);
    UnitRow c10 = ColorRow("UnitShikakeIroAwase10", 10);
    c10.gate = Gate::Array;
    c10.settings = Merge(NumberedPaths(10), {{"m_TagName", "Board"},
                                             {"m_Kaito", {0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
                                             {"m_IroAwaseColor", {kRed, kGreen, kBlue}}});
    c10.right = Taps({9, 10, 10});
    c10.wrong = Taps({10});
    r.push_back(c10);
    return r;
  }();
  return rows;
}

INSTANTIATE_TEST_SUITE_P(ColorUnits, UnitChecklist, ::testing::ValuesIn(ColorRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(ColorRows(), type); }

// P taps bring an object round its palette of P colours, back to the first; "_Color" is the
// bytes / 255, alpha too.
TEST(ColorUnitsTest, ATapShowsTheNextColourAndPTapsComeBack) {
  for (const UnitRow& row : ColorRows()) {
    SCOPED_TRACE(row.type);
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(), nullptr);
    const int colors = row.type == "UnitShikakeIroAwase6" || row.type == "UnitShikakeIroAwase8" ||
                               row.type == "UnitShikakeIroAwase4"
                           ? 4
                           : 3;
    engine::Object* first = u.part("Button1");
    u.Enter(Taps({1}));
    EXPECT_EQ(u.color(first), Color(kGreen));
    u.Enter(Taps({1}));
    EXPECT_EQ(u.color(first), Color(kBlue));
    const auto* renderer = first->GetComponent<engine::Renderer>();
    EXPECT_FLOAT_EQ(renderer->material().color().a, 128.0f / 255.0f);
    for (int tap = 2; tap < colors; ++tap) u.Enter(Taps({1}));
    EXPECT_EQ(u.color(first), Color(kRed));
    EXPECT_EQ(u.color(u.part("Button2")), Color(kRed));
  }
}

// A pushing unit takes no tap while an object is pushed in: the second tap is silent and
// changes no colour; OK meanwhile judges the colours already set. Without the push option every
// tap counts.
TEST(ColorUnitsTest, APushingUnitIgnoresTapsWhileAnObjectIsIn) {
  UnitHarness u(Row("UnitShikakeIroAwase3"));
  ASSERT_NE(u.Arrive({{"m_Kaito", {1, 0, 0}}}), nullptr);
  ASSERT_TRUE(u.Press("OnButton1"));
  u.Advance(0.05);
  ASSERT_TRUE(u.Press("OnButton1"));
  ASSERT_TRUE(u.Press("OnButton2"));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 1);
  EXPECT_EQ(u.color(u.part("Button1")), Color(kGreen));
  EXPECT_EQ(u.color(u.part("Button2")), Color(kRed));
  EXPECT_NE(u.part("Button1")->transform().localPosition(), u.parts()[0].position);
  EXPECT_TRUE(u.Solves());
  u.Advance(0.1);
  EXPECT_TRUE(u.PartsAtRest());

  UnitHarness still(Row("UnitShikakeIroAwase3"));
  ASSERT_NE(still.Arrive({{"m_OnMoveButton", false}}), nullptr);
  for (const auto& h : still.row().right) ASSERT_TRUE(still.Press(h));
  EXPECT_EQ(still.Count("PlayButtonTapSound"), 3);
  EXPECT_TRUE(still.PartsAtRest());
  EXPECT_TRUE(still.Solves());
}

// Units on one palette of the room show one colour for one index, read at each tap: a changed
// palette is what the next tap shows, in either unit.
TEST(ColorUnitsTest, UnitsOnOnePaletteShowItsColours) {
  UnitHarness u(Row("UnitShikakeIroAwase6"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* other = u.AddUnit("Other", {{"m_Button1Pass", "Buttons/Button4"}, {"m_Button4Pass", "Buttons/Button1"}});
  ASSERT_NE(other, nullptr);
  u.Enter(Taps({2}));
  u.game().world().Send(other, "OnButton1");  // its first object is the first unit's fourth
  EXPECT_EQ(u.color(u.part("Button2")), Color(kGreen));
  EXPECT_EQ(u.color(u.part("Button4")), Color(kGreen));
  auto* palette = u.game().FindWithTag("RoomController")->GetComponent<ShikakeIroAwaseColor>();
  ASSERT_NE(palette, nullptr);
  palette->m_Color[2] = {10, 20, 30, 255};
  u.Enter(Taps({2}));
  u.game().world().Send(other, "OnButton1");
  EXPECT_EQ(u.color(u.part("Button2")), (engine::Color32{10, 20, 30, 255}));
  EXPECT_EQ(u.color(u.part("Button4")), (engine::Color32{10, 20, 30, 255}));
  palette->m_Color.resize(2);  // shrunk under an index of 2: the next tap goes back to the first
  u.Enter(Taps({2}));
  EXPECT_EQ(u.color(u.part("Button2")), Color(kRed));
  EXPECT_TRUE(u.Errors().empty());
}

// Faults of content are logged at creation: a missing or empty palette (taps sound, nothing
// changes) and an answer shorter than the objects (never solved).
TEST(ColorUnitsTest, BadSettings) {
  const struct {
    const char* type;
    engine::Json room;
    engine::Json settings;
    const char* error;
  } cases[] = {
      {"UnitShikakeIroAwase3", engine::Json::array(), engine::Json::object(),
       "UnitShikakeIroAwase3 on 'Unit': no ShikakeIroAwaseColor3 on the object tagged 'RoomController'"},
      {"UnitShikakeIroAwase6", kPalette3, engine::Json::object(), "no ShikakeIroAwaseColor on the object"},
      {"UnitShikakeIroAwase8", {{{"type", "ShikakeIroAwaseColor"}, {"m_Color", engine::Json::array()}}},
       engine::Json::object(), "the m_Color of ShikakeIroAwaseColor is empty"},
      {"UnitShikakeIroAwase4", engine::Json::array(), {{"m_Color", engine::Json::array()}}, "m_Color is empty"},
      {"UnitShikakeIroAwase10", engine::Json::array(), {{"m_IroAwaseColor", engine::Json::array()}},
       "m_IroAwaseColor is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    UnitRow row = Row(c.type);
    row.room = c.room;
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(c.settings), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_EQ(u.color(u.part("Button1")), (engine::Color32{255, 0, 255, 255}));  // as the room made it
    u.Enter(Taps({1, 1}));
    EXPECT_EQ(u.Count("PlayButtonTapSound"), 2);
    EXPECT_EQ(u.color(u.part("Button1")), (engine::Color32{255, 0, 255, 255}));
    EXPECT_TRUE(u.PartsAtRest());
  }
  UnitHarness u(Row("UnitShikakeIroAwase8"));
  ASSERT_NE(u.Arrive({{"m_Kaito", {0, 0, 0, 0, 0, 0, 0}}}), nullptr);
  const auto errors = u.NewErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("m_Kaito holds 7 colours for 8 objects"), std::string::npos) << errors[0];
  EXPECT_FALSE(u.Solves());
}

}  // namespace
}  // namespace game::test
