// Dial units: the checklist rows of the four classes, and what is their own (the turn along the
// angle table, the kept positions and the poses they give, a press or a departure during a turn,
// the diagnostic line, the press sound picked at creation, faults of content).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/dial_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;

// {"m_Dial1Pass": "Dials/Dial1", ...}
engine::Json DialPaths(int count) {
  engine::Json j = engine::Json::object();
  for (int i = 1; i <= count; ++i) j["m_Dial" + std::to_string(i) + "Pass"] = "Dials/Dial" + std::to_string(i);
  return j;
}

UnitRow DialRow(const std::string& type, int dials) {
  return {.type = type, .handlers = Buttons(1, dials), .animation = 0.125, .busy = Busy::Flag, .turns = true,
          .reset = Reset::None, .key = "Dial" + std::to_string(dials), .answer = "m_Ango", .emptyAnswerSolves = false};
}

const std::vector<UnitRow>& DialRows() {
  static const std::vector<UnitRow> rows = [] {
    std::vector<UnitRow> r;
    UnitRow d3 = DialRow("UnitShikakeDial3", 3);
    d3.settings = Merge(DialPaths(3), {{"m_Ango", {1, 2, 0}}});
    d3.right = Taps({1, 2, 2});
    d3.wrong = Taps({1, 2});
    r.push_back(d3);
    UnitRow d4 = DialRow("UnitShikakeDial4", 4);
    d4.keySetting = "PASS_KEY_DIAL4";
    d4.gate = Gate::Array;
    d4.settings = Merge(DialPaths(4), {{"m_Tag", "DialRoom"}, {"m_Ango", {0, 3, 0, 1}}});
    d4.right = Taps({2, 2, 2, 4});
    d4.wrong = Taps({2, 4});
    r.push_back(d4);
    UnitRow d5 = DialRow("UnitShikakeDial5", 5);
    d5.gate = Gate::Array;
    d5.delEach = true;
    d5.sound = true;
    d5.soundSwitch = "m_OnChangeDialSound";
    d5.soundName = "m_ChangeDialSoundName";
    d5.answer = "m_Kaito";
    d5.settings = Merge(DialPaths(5), {{"m_Kaito", {1, 0, 0, 0, 2}}});
    d5.right = Taps({1, 5, 5});
    d5.wrong = Taps({5});
    r.push_back(d5);
    UnitRow d6 = DialRow("UnitShikakeDial6", 6);
    d6.gate = Gate::Array;
    d6.settings = Merge(DialPaths(6), {{"m_Tag", "DialRoom"}, {"m_Ango", {0, 0, 1, 0, 0, 1}}});
    d6.right = Taps({3, 6});
    d6.wrong = Taps({3});
    r.push_back(d6);
    return r;
  }();
  return rows;
}

INSTANTIATE_TEST_SUITE_P(DialUnits, UnitChecklist, ::testing::ValuesIn(DialRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(DialRows(), type); }

// The dial stands at `degrees` about x (the same turn, whatever the angle's writing).
::testing::AssertionResult TurnedTo(const engine::Object* dial, float degrees, DialAngle axis = DialAngle::x) {
  if (dial == nullptr) return ::testing::AssertionFailure() << "no dial";
  const glm::quat want = engine::QuatFromEuler(DialEuler(axis, degrees));
  if (std::abs(glm::dot(dial->transform().localRotation(), want)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  const glm::vec3 e = dial->transform().localEulerAngles();
  return ::testing::AssertionFailure() << "turned (" << e.x << ", " << e.y << ", " << e.z << "), not " << degrees;
}

DialUnit* Dials(UnitHarness& u) { return u.unit() ? u.unit()->GetComponent<DialUnit>() : nullptr; }

// Eight presses of one button along the default table: each turns -45 (a third of the way after
// three frames), the eighth from -315 back to 0, and each writes the kept positions.
TEST(DialUnitsTest, EightPressesTurnADialOnceRound) {
  UnitHarness u(Row("UnitShikakeDial4"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* dial = u.part("Dial1");
  for (int press = 1; press <= 8; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    const float from = -45.0f * static_cast<float>(press - 1);
    ASSERT_TRUE(u.Press("OnButton1"));
    u.Frames(3);
    EXPECT_TRUE(TurnedTo(dial, from - 45.0f * 0.4f));
    u.Frames(5);
    EXPECT_TRUE(TurnedTo(dial, from - 45.0f));
    EXPECT_EQ(App::shikakePass["Dial4"], std::to_string(press % 8) + "000");
  }
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 8);
}

// A tap on any dial while one turns is dropped: no sound, no position, no turn.
TEST(DialUnitsTest, APressDuringATurnChangesNothing) {
  UnitHarness u(Row("UnitShikakeDial4"));
  ASSERT_NE(u.Arrive(), nullptr);
  ASSERT_TRUE(u.Press("OnButton1"));
  u.Frames(4);
  ASSERT_TRUE(u.Press("OnButton1"));
  ASSERT_TRUE(u.Press("OnButton2"));
  EXPECT_EQ(u.Count("PlayButtonTapSound"), 1);
  EXPECT_EQ(App::shikakePass["Dial4"], "1000");
  u.Frames(10);
  EXPECT_TRUE(TurnedTo(u.part("Dial1"), -45));
  EXPECT_TRUE(TurnedTo(u.part("Dial2"), 0));
}

// Positions 3, 0, 5, 1 kept as "3051": the next creation turns each dial to its angle at once,
// on the axis the unit turns about; the kept positions are the answer then.
TEST(DialUnitsTest, KeptPositionsPoseTheDialsAtCreation) {
  UnitHarness u(Row("UnitShikakeDial4"));
  ASSERT_NE(u.Arrive({{"Type", 2}}), nullptr);
  u.Enter(Taps({1, 1, 1, 3, 3, 3, 3, 3, 4}));
  EXPECT_EQ(App::shikakePass["Dial4"], "3051");
  u.Leave();
  for (engine::Object* dial : {u.part("Dial1"), u.part("Dial2"), u.part("Dial3"), u.part("Dial4")}) {
    SetDialAngle(*dial, DialAngle::z, 10);  // moved by something else meanwhile
  }
  ASSERT_NE(u.Create({{"Type", 2}, {"m_Ango", {3, 0, 5, 1}}}), nullptr);
  EXPECT_TRUE(TurnedTo(u.part("Dial1"), -135, DialAngle::z));
  EXPECT_TRUE(TurnedTo(u.part("Dial2"), 0, DialAngle::z));
  EXPECT_TRUE(TurnedTo(u.part("Dial3"), -225, DialAngle::z));
  EXPECT_TRUE(TurnedTo(u.part("Dial4"), -45, DialAngle::z));
  u.MoveEnd();
  EXPECT_TRUE(u.Solves());
}

// Leaving during a turn leaves the dial part-way and the lock set; the next creation poses it at
// the angle of its kept position.
TEST(DialUnitsTest, LeavingDuringATurnLeavesTheDialPartWay) {
  UnitHarness u(Row("UnitShikakeDial3"));
  App::onMoveLock = false;
  ASSERT_NE(u.Arrive(), nullptr);
  ASSERT_TRUE(u.Press("OnButton2"));
  u.Frames(2);
  u.Leave();  // destroyed at the end of the third frame, after its update
  u.Frames(10);
  EXPECT_TRUE(TurnedTo(u.part("Dial2"), -45.0f * 8.0f * 3.0f / 60.0f));
  EXPECT_TRUE(App::onMoveLock);
  ASSERT_NE(u.Create(), nullptr);
  EXPECT_TRUE(TurnedTo(u.part("Dial2"), -45));
}

// The five- and six-dial units log the positions when OK passes the gate, and only then.
TEST(DialUnitsTest, TheFiveAndSixDialUnitsLogThePositions) {
  {
    UnitHarness u(Row("UnitShikakeDial5"));
    ASSERT_NE(u.Arrive({{"m_OnHint", true}, {"m_HintNo", {90}}}), nullptr);
    u.Enter(Taps({1, 2, 2, 5}));
    ASSERT_TRUE(u.Ok());
    EXPECT_TRUE(u.game().LogLines("ango = ").empty()) << "logged behind a closed gate";
    App::eventInfo[90] = true;
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(u.game().LogLines("ango = "), std::vector<std::string>{"ango = 1 2 0 0 1"});
  }
  {
    UnitHarness u(Row("UnitShikakeDial6"));
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(Taps({3, 6, 6, 6}));
    EXPECT_FALSE(u.Solves());
    EXPECT_EQ(u.game().LogLines("ango = "), std::vector<std::string>{"ango = 001003"});
  }
  UnitHarness u(Row("UnitShikakeDial4"));
  ASSERT_NE(u.Arrive(), nullptr);
  u.Enter(Taps({1}));
  ASSERT_TRUE(u.Ok());
  EXPECT_TRUE(u.game().LogLines("ango = ").empty());
}

// The five-dial unit picks its press sound when it is created.
TEST(DialUnitsTest, TheFiveDialUnitPicksItsSoundAtCreation) {
  UnitHarness u(Row("UnitShikakeDial5"));
  ASSERT_NE(u.Arrive({{"m_OnChangeDialSound", true}, {"m_ChangeDialSoundName", "PlaySwitchSound"}}), nullptr);
  DialUnit* unit = Dials(u);
  ASSERT_NE(unit, nullptr);
  unit->m_OnChangeDialSound = false;
  unit->m_ChangeDialSoundName = "PlayLockKeySound";
  u.Enter(Taps({1}));
  EXPECT_EQ(u.Texts(), std::vector<std::string>{"AudioMixerController PlaySwitchSound"});
}

// Faults of content are logged at creation, naming the unit, the setting and the lengths, and
// nothing reads outside an array.
TEST(DialUnitsTest, BadSettings) {
  {  // no angles: a tap sounds, nothing turns or is kept
    UnitHarness u(Row("UnitShikakeDial3"));
    App::shikakePass["Dial3"] = "000";
    ASSERT_NE(u.Arrive({{"m_KaitenKakudo", engine::Json::array()}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnitShikakeDial3 on 'Unit': m_KaitenKakudo is empty"), std::string::npos) << errors[0];
    u.Enter(Taps({1, 2}));
    EXPECT_EQ(u.Count("PlayButtonTapSound"), 2);
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_EQ(App::shikakePass["Dial3"], "000");
    EXPECT_TRUE(u.PartsAtRest());
    EXPECT_TRUE(TurnedTo(u.part("Dial1"), 0));
  }
  {  // an answer shorter than the dials: never solved
    UnitHarness u(Row("UnitShikakeDial4"));
    ASSERT_NE(u.Arrive({{"m_Ango", {0, 0, 0}}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_Ango holds 3 positions for 4 dials"), std::string::npos) << errors[0];
    EXPECT_FALSE(u.Solves());
  }
  {  // eleven angles: the unit plays, nothing is kept or read
    UnitHarness u(Row("UnitShikakeDial3"));
    App::shikakePass["Dial3"] = "123";
    ASSERT_NE(u.Arrive({{"m_KaitenKakudo", {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_KaitenKakudo holds 11 angles, more than the 10"), std::string::npos) << errors[0];
    EXPECT_TRUE(TurnedTo(u.part("Dial1"), 0));
    for (int i = 0; i < 10; ++i) u.Enter(Taps({1}));
    EXPECT_TRUE(TurnedTo(u.part("Dial1"), 100));
    EXPECT_EQ(App::shikakePass["Dial3"], "123");
    u.Enter(Taps({1, 1, 2, 2}));
    EXPECT_TRUE(u.Solves());
    EXPECT_EQ(App::shikakePass["Dial3"], "123") << "not this unit's to remove";
  }
  {  // a kept position past a shorter table (another unit's): read as absent
    UnitHarness u(Row("UnitShikakeDial3"));
    App::shikakePass["Dial3"] = "070";
    ASSERT_NE(u.Arrive({{"m_KaitenKakudo", {0, 90, 180, 270}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("the kept entry 'Dial3' = \"070\" is malformed"));
    EXPECT_TRUE(TurnedTo(u.part("Dial2"), 0));
    u.Enter(Taps({2}));
    EXPECT_EQ(App::shikakePass["Dial3"], "010");
  }
  {  // an axis that is none: logged, turning about x
    UnitHarness u(Row("UnitShikakeDial3"));
    ASSERT_NE(u.Arrive({{"Type", 5}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Type 5 is no axis"), std::string::npos) << errors[0];
    u.Enter(Taps({1}));
    EXPECT_TRUE(TurnedTo(u.part("Dial1"), -45));
  }
}

}  // namespace
}  // namespace game::test
