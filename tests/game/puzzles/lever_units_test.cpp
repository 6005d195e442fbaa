// Lever, slider and clock-hand units: the checklist rows of the five classes, and what is their
// own (the tilt to world orientations, the slider's stops, the hands' turn under the move lock,
// the hands kept and posed again, settings that do not fit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/lever_units.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;

// {"<name>1Pass": "<group>/<Part>1", ...}
engine::Json Paths(const std::string& name, const std::string& group, const std::string& part, int count) {
  engine::Json j = engine::Json::object();
  for (int i = 1; i <= count; ++i) j[name + std::to_string(i) + "Pass"] = group + "/" + part + std::to_string(i);
  return j;
}

// `n` taps of button `b`.
std::vector<std::string> Repeat(int b, int n) { return std::vector<std::string>(static_cast<std::size_t>(n), "OnButton" + std::to_string(b)); }
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

UnitRow StepRow(const char* type, int count, engine::Json settings, std::vector<std::string> right,
                std::vector<std::string> wrong) {
  return {.type = type, .handlers = Buttons(1, count), .animation = 0.1, .busy = Busy::Flag, .reset = Reset::None,
          .moves = true, .answer = "m_Ango", .emptyAnswerSolves = false, .settings = std::move(settings),
          .right = std::move(right), .wrong = std::move(wrong)};
}

UnitRow HandRow(const char* type, int count, engine::Json answer, std::vector<std::string> right,
                std::vector<std::string> wrong, std::string key = {}) {
  return {.type = type, .handlers = Buttons(1, count), .animation = 0.15, .busy = Busy::Flag, .turns = true,
          .reset = Reset::None, .key = std::move(key), .width = 2, .gate = Gate::Array, .moves = true,
          .answer = "m_Ango", .emptyAnswerSolves = false,
          .settings = Merge(Paths("m_Hari", "Clock", "Hari", count), {{"Type", 2}, {"m_Ango", std::move(answer)}}),
          .right = std::move(right), .wrong = std::move(wrong)};
}

const std::vector<UnitRow>& LeverRows() {
  static const std::vector<UnitRow> rows = {
      StepRow("UnitShikakeSwitch5", 5,
              Merge(Paths("m_SwitchButton", "Levers", "Lever", 5), {{"Type", 2}, {"m_Ango", {1, 3, 0, 2, 1}}}),
              Taps({1, 2, 2, 2, 4, 4, 5}), Taps({1, 2, 2, 4, 4, 5, 5})),
      StepRow("UnitShikakeSwitch6", 6,
              Merge(Paths("m_SwitchButton", "Levers", "Lever", 6),
                    {{"m_TagName", "Board"}, {"m_Ango", {3, 0, 1, 1, 0, 2}}}),
              Taps({1, 1, 1, 3, 4, 6, 6}), Taps({1, 1, 3, 4, 6, 6})),
      StepRow("UnitShikakeToggle5", 5,
              Merge(Paths("m_ToggleButton", "Knobs", "Knob", 5), {{"m_CenterPos", 0.2}, {"m_Ango", {1, 0, 3, 1, 3}}}),
              Taps({1, 3, 3, 3, 4, 5, 5, 5}), Taps({1, 3, 3, 4, 5, 5, 5})),
      HandRow("UnitShikakeTokei2", 2, {3, 2}, Then(Repeat(1, 3), Repeat(2, 2)), Then(Repeat(1, 2), Repeat(2, 2))),
      HandRow("UnitShikakeTokei3", 3, {2, 1, 3}, Taps({1, 1, 2, 3, 3, 3}), Taps({1, 2, 3, 3, 3}), "Tokei3"),
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(LeverUnits, UnitChecklist, ::testing::ValuesIn(LeverRows()), RowName);

const UnitRow& Row(std::string_view type) { return FindRow(LeverRows(), type); }

// The world Euler angles of `o`, each in (-180, 180].
glm::vec3 WorldAngles(const engine::Object* o) {
  glm::vec3 e = o->transform().eulerAngles();
  for (int i = 0; i < 3; ++i) {
    if (e[i] > 180.0f) e[i] -= 360.0f;
  }
  return e;
}

void ExpectAngles(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST(LeverUnitsTest, EachClassHasItsOwnSettingNames) {
  EXPECT_TRUE(HasNames("UnitShikakeSwitch5", {"m_SwitchButton5Pass", "m_Ango", "Type", "OnButton5"},
                       {"m_SwitchButton6Pass", "m_TagName", "m_KaitenKakudo", "m_CenterPos", "OsuHoko"}));
  EXPECT_TRUE(HasNames("UnitShikakeSwitch6", {"m_SwitchButton6Pass", "m_TagName", "OnButton6"}, {}));
  EXPECT_TRUE(HasNames("UnitShikakeToggle5", {"m_ToggleButton5Pass", "m_CenterPos", "m_MoveValue"}, {"Type"}));
  EXPECT_TRUE(HasNames("UnitShikakeTokei2", {"m_Hari2Pass", "m_KaitenKakudo", "Type", "OnButton2"},
                       {"m_Hari3Pass", "OnButton3"}));
  EXPECT_TRUE(HasNames("UnitShikakeTokei3", {"m_Hari3Pass", "m_KaitenKakudo"}, {"m_Hari4Pass"}));
  const UnitShikakeTokei3 hands;
  ASSERT_EQ(hands.m_KaitenKakudo.size(), 12u);
  EXPECT_FLOAT_EQ(hands.m_KaitenKakudo[11], 330.0f);
  EXPECT_EQ(hands.m_HintNoTBL, std::vector<int>{0});
  EXPECT_FLOAT_EQ(UnitShikakeToggle5().m_MoveValue, 0.05f);
}

// Up, neutral, down, neutral, as world orientations about z, also under a turned parent; the
// lever left up starts at state 0 when entered again, so its first tap leaves it up. The
// second neutral is another state than the first.
TEST(LeverUnitsTest, FourTapsTiltALeverUpNeutralDownNeutral) {
  UnitHarness u(Row("UnitShikakeSwitch5"));
  const engine::Json neutral2 = {{"m_Ango", {2, 0, 0, 0, 0}}};
  ASSERT_NE(u.Arrive(neutral2), nullptr);
  engine::Object* lever = u.part("Lever1");
  lever->parent()->transform().SetLocalEulerAngles({0, 0, 10});
  const glm::vec3 want[] = {{0, 0, -35}, {0, 0, 0}, {0, 0, 35}, {0, 0, 0}};
  for (const auto& w : want) {
    ASSERT_TRUE(u.Press("OnButton1"));
    u.Advance(0.05);
    EXPECT_GT(glm::length(WorldAngles(lever) - w), 1.0f) << "tilts over 0.1 s";
    u.Advance(0.06);
    ExpectAngles(WorldAngles(lever), w);
  }
  EXPECT_FALSE(u.Solves()) << "state 0 is not the second neutral";
  u.Enter(Taps({1}));
  u.Leave();
  ExpectAngles(WorldAngles(lever), {0, 0, -35});
  ASSERT_NE(u.Arrive(neutral2), nullptr);
  ExpectAngles(WorldAngles(lever), {0, 0, -35});
  u.Enter(Taps({1}));
  ExpectAngles(WorldAngles(lever), {0, 0, -35});
  u.Enter(Taps({1}));
  ExpectAngles(WorldAngles(lever), {0, 0, 0});
  EXPECT_TRUE(u.Solves());
}

TEST(LeverUnitsTest, TheTiltAxis) {
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    UnitHarness u(Row("UnitShikakeSwitch6"));
    ASSERT_NE(u.Arrive({{"Type", type}}), nullptr);
    u.Enter(Taps({2}));
    glm::vec3 up(0.0f);
    up[type] = -35.0f;
    ExpectAngles(WorldAngles(u.part("Lever2")), up);
  }
}

TEST(LeverUnitsTest, TheSliderVisitsItsFourStops) {
  UnitHarness u(Row("UnitShikakeToggle5"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* knob = u.part("Knob2");
  const glm::vec3 authored = knob->transform().localPosition();
  EXPECT_NE(authored.x, 0.2f);
  for (float x : {0.15f, 0.2f, 0.25f, 0.2f}) {
    u.Enter(Taps({2}));
    EXPECT_FLOAT_EQ(knob->transform().localPosition().x, x);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().y, authored.y);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().z, authored.z);
  }
}

// Twelve taps turn a hand +30 each, the twelfth from 330 to 0 by +30, each in 1/8 s under the
// move lock; a tap on another hand meanwhile is dropped without a sound.
TEST(LeverUnitsTest, TwelveTapsTurnAHandOnceRound) {
  UnitHarness u(Row("UnitShikakeTokei3"));
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* hand = u.part("Hari2");
  for (int step = 1; step <= 12; ++step) {
    SCOPED_TRACE(step);
    const float from = 30.0f * static_cast<float>(step - 1);
    ASSERT_TRUE(u.Press("OnButton2"));
    EXPECT_TRUE(App::onMoveLock);
    u.Frames(4);  // 4/60 s of 1/8 s: a little over half way
    const float mid = engine::NormalizeAngle(hand->transform().localEulerAngles().z - from);
    EXPECT_GT(mid, 12.0f);
    EXPECT_LT(mid, 30.0f);
    const std::size_t mark = u.mark();
    ASSERT_TRUE(u.Press("OnButton1"));
    EXPECT_TRUE(u.Texts(mark).empty());
    u.Frames(4);
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_NEAR(engine::NormalizeAngle(hand->transform().localEulerAngles().z), std::fmod(from + 30.0f, 360.0f), 1e-3f);
  }
  EXPECT_EQ(App::shikakePass["Tokei3"], "000000");
  EXPECT_NEAR(u.part("Hari1")->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

// Left at 3, 11 and 0, the hands stand at 90, 330 and 0 at once when the screen is entered
// again; `UnitShikakeTokei2` leaves its hands as they stand and turns from its first angle.
TEST(LeverUnitsTest, HandsComeBackToTheirKeptPositions) {
  {
    UnitHarness u(Row("UnitShikakeTokei3"));
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(Then(Repeat(1, 3), Repeat(2, 11)));
    EXPECT_EQ(App::shikakePass["Tokei3"], "031100");
    u.Leave();
    for (const char* h : {"Hari1", "Hari2", "Hari3"}) u.part(h)->transform().SetLocalEulerAngles({0, 0, 200});
    ASSERT_NE(u.Create(), nullptr);
    EXPECT_NEAR(u.part("Hari1")->transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(u.part("Hari2")->transform().localEulerAngles().z, 330.0f, 1e-3f);
    EXPECT_NEAR(engine::NormalizeAngle(u.part("Hari3")->transform().localEulerAngles().z + 1.0f), 1.0f, 1e-3f);
  }
  {
    UnitHarness u(Row("UnitShikakeTokei2"));
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(Repeat(1, 3));
    u.Leave();
    ASSERT_NE(u.Arrive(), nullptr);
    EXPECT_NEAR(u.part("Hari1")->transform().localEulerAngles().z, 90.0f, 1e-3f);
    ASSERT_TRUE(u.Press("OnButton1"));
    u.Frames(1);
    EXPECT_LT(u.part("Hari1")->transform().localEulerAngles().z, 30.0f);
    u.Wait();
    EXPECT_NEAR(u.part("Hari1")->transform().localEulerAngles().z, 30.0f, 1e-3f);
  }
}

// OK in a turn judges the positions after the tap; a turn that ends after the unit's own solve
// with a move keeps the move lock, which holds until the move 1 s later.
TEST(LeverUnitsTest, ASolveInATurnKeepsTheLockForItsMove) {
  const UnitRow& row = Row("UnitShikakeTokei3");
  UnitHarness u(row);
  ASSERT_NE(u.Arrive({{"m_OnMoveScreenAfterUnlock", true}, {"m_MoveScreenNo", 271}}), nullptr);
  u.Enter(std::vector<std::string>(row.right.begin(), row.right.end() - 1));
  ASSERT_TRUE(u.Press(row.right.back()));
  EXPECT_TRUE(u.Solves());
  u.Advance(0.2);
  EXPECT_TRUE(App::onMoveLock);
  EXPECT_NEAR(u.part("Hari3")->transform().localEulerAngles().z, 90.0f, 1e-3f);
  u.Advance(0.85);
  EXPECT_EQ(u.Count("OnScreenButton"), 1);
}

// An answer shorter than the objects never succeeds; more than 100 angles cannot be kept two
// characters a hand, so the hands play and keep nothing; a kept position past the unit's own
// table reads as absent; an empty table lets the taps sound and turns nothing.
TEST(LeverUnitsTest, SettingsThatDoNotFit) {
  {
    UnitHarness u(Row("UnitShikakeSwitch5"));
    ASSERT_NE(u.Arrive({{"m_Ango", {1, 3, 0, 2}}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("UnitShikakeSwitch5 on 'Unit': m_Ango holds 4 states for 5 objects"));
    u.Enter(Taps({1, 2, 2, 2, 4, 4}));
    EXPECT_FALSE(u.Solves());
  }
  {
    UnitHarness u(Row("UnitShikakeTokei3"));
    engine::Json angles = engine::Json::array();
    for (int i = 0; i < 101; ++i) angles.push_back(3.0 * i);
    ASSERT_NE(u.Arrive({{"m_KaitenKakudo", angles}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_KaitenKakudo holds 101 values"));
    u.Enter(u.row().right);
    EXPECT_FALSE(App::shikakePass.contains("Tokei3"));
    EXPECT_TRUE(u.Solves());
  }
  {
    UnitHarness u(Row("UnitShikakeTokei3"));
    App::shikakePass["Tokei3"] = "001200";
    ASSERT_NE(u.Arrive(), nullptr);
    EXPECT_TRUE(u.game().LogContains("malformed"));
    EXPECT_NEAR(u.part("Hari2")->transform().localEulerAngles().z, 0.0f, 1e-3f);
  }
  {
    UnitHarness u(Row("UnitShikakeTokei2"));
    ASSERT_NE(u.Arrive({{"m_KaitenKakudo", engine::Json::array()}}), nullptr);
    EXPECT_TRUE(u.game().LogContains("m_KaitenKakudo holds no angle"));
    u.Enter(Taps({1, 2}));
    EXPECT_EQ(u.Count("PlayButtonTapSound"), 2);
    EXPECT_FALSE(App::onMoveLock);
  }
}

}  // namespace
}  // namespace game::test
