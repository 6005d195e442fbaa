// The safe dial: its checklist row, and what is its own (dialling a combination as on a safe,
// the turn left and right, the clue gate that also stops recording, faults of content).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/safe_dial_unit.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;
using Strings = std::vector<std::string>;

// "R" and "L" as taps of the right and left buttons (blanks for reading).
Strings Turns(std::string_view taps) {
  Strings out;
  for (char c : taps) {
    if (c == 'R') out.push_back("OnRightButton");
    if (c == 'L') out.push_back("OnLeftButton");
  }
  return out;
}

// The combination R3, L1 starts and ends at position 0, so a wrong or a right input leaves the
// dial where a fresh unit has it.
const std::vector<UnitRow>& SafeRows() {
  static const std::vector<UnitRow> rows = {
      {.type = "UnitShikakeKinkoDial", .handlers = {"OnLeftButton", "OnRightButton"}, .animation = 0.125,
       .busy = Busy::Flag, .turns = true, .gate = Gate::Array, .gateRecords = true, .msg = true, .answer = "m_Kaito",
       .settings = {{"m_tagName", "Safe"}, {"m_DialPass", "Door/Dial"}, {"m_Kaito", {"R3", "L1"}}},
       .right = Turns("RR LL"), .wrong = Turns("RRR LLL")}};
  return rows;
}

INSTANTIATE_TEST_SUITE_P(SafeDialUnit, UnitChecklist, ::testing::ValuesIn(SafeRows()), RowName);

UnitShikakeKinkoDial* Safe(UnitHarness& u) {
  return u.unit() ? u.unit()->GetComponent<UnitShikakeKinkoDial>() : nullptr;
}

::testing::AssertionResult TurnedTo(const engine::Object* dial, float degrees) {
  const glm::quat want = engine::QuatFromEuler({degrees, 0, 0});
  if (std::abs(glm::dot(dial->transform().localRotation(), want)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "turned " << dial->transform().localEulerAngles().x << ", not " << degrees;
}

// Taps (and 'O' for OK) on the default marks: what the slots hold then, where both indexes
// point, and whether OK at the end opens the safe.
TEST(SafeDialTest, DiallingACombination) {
  const Strings r3l7r2l5 = {"R3", "L7", "R2", "L5"};
  const Strings r3r4l7 = {"R3", "R4", "L7"};
  const struct {
    const char* taps;
    Strings combination;
    Strings slots;
    int angoIndex, setAngoIndex;
    bool opens;
  } cases[] = {
      {"RR LLLL RRR LLLLL", r3l7r2l5, {"R3", "L7", "R2", "L5"}, 3, 3, true},
      {"RR LLLL", r3l7r2l5, {"R3", "L7", "0", "0"}, 2, 1, false},
      {"RRR", r3l7r2l5, {"0", "0", "0", "0"}, 0, 0, false},                    // past R3 to R4
      {"RR LLLL RRR LLLLL R", r3l7r2l5, {"0", "0", "0", "0"}, 0, 0, false},  // a tap after the last
      {"RR LLLL RRR LLLLL L", r3l7r2l5, {"0", "0", "0", "0"}, 0, 0, false},
      {"LLL RR L", r3l7r2l5, {"0", "0", "0", "0"}, 0, 0, false},  // nothing reached, nothing cleared
      {"RRR", r3r4l7, {"R3", "R4", "0"}, 2, 0, false},            // two reached one way
      {"RRR L", r3r4l7, {"0", "0", "0"}, 0, 0, false},            // the turn back reaches L3
      {"RR O L", r3l7r2l5, {"0", "0", "0", "0"}, 0, 0, false},    // after a failed OK
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    UnitHarness u(SafeRows().front());
    ASSERT_NE(u.Arrive({{"m_Kaito", c.combination}}), nullptr);
    for (char t : std::string_view(c.taps)) {
      if (t == 'O') ASSERT_TRUE(u.Ok());
      else if (t != ' ') u.Enter(Turns(std::string(1, t)));
    }
    const UnitShikakeKinkoDial* safe = Safe(u);
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->m_AngoTBL, c.slots);
    EXPECT_EQ(safe->m_AngoIndex, c.angoIndex);
    EXPECT_EQ(safe->m_SetAngoIndex, c.setAngoIndex);
    EXPECT_EQ(u.Solves(), c.opens);
  }
}

// Left from the first position goes to the last, +45 the short way; right from the last back to
// the first, -45.
TEST(SafeDialTest, TheDialTurnsTheShortWayRound) {
  UnitHarness u(SafeRows().front());
  ASSERT_NE(u.Arrive(), nullptr);
  engine::Object* dial = u.part("Dial");
  ASSERT_TRUE(u.Press("OnLeftButton"));
  u.Frames(3);
  EXPECT_TRUE(TurnedTo(dial, 18));
  u.Frames(5);
  EXPECT_TRUE(TurnedTo(dial, 45));
  EXPECT_EQ(Safe(u)->m_DialNumber, 7);
  ASSERT_TRUE(u.Press("OnRightButton"));
  u.Frames(3);
  EXPECT_TRUE(TurnedTo(dial, 45 - 18));
  u.Frames(5);
  EXPECT_TRUE(TurnedTo(dial, 0));
  EXPECT_EQ(Safe(u)->m_DialNumber, 0);
}

// A failed OK empties the entry and leaves the dial; a closed gate lets the dial turn and
// records nothing; every creation starts at no rotation.
TEST(SafeDialTest, AFailedOkOrAClosedGate) {
  UnitHarness u(SafeRows().front());
  ASSERT_NE(u.Arrive({{"m_OnHint", true}, {"m_HintNo", {90}}}), nullptr);
  u.Enter(Turns("RR"));
  EXPECT_EQ(Safe(u)->m_AngoTBL, (Strings{"0", "0"}));
  EXPECT_TRUE(TurnedTo(u.part("Dial"), -90));
  App::eventInfo[90] = true;
  u.Enter(Turns("LL RR"));  // back to R3, the gate open
  EXPECT_EQ(Safe(u)->m_AngoTBL, (Strings{"R3", "0"}));
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(Safe(u)->m_AngoTBL, (Strings{"0", "0"}));
  EXPECT_EQ(Safe(u)->m_BeforeChar, "CLEAR");
  EXPECT_EQ(Safe(u)->m_DialNumber, 2);
  EXPECT_TRUE(TurnedTo(u.part("Dial"), -90));
  u.Leave();
  ASSERT_NE(u.Create(), nullptr);
  EXPECT_TRUE(TurnedTo(u.part("Dial"), 0));
  EXPECT_EQ(Safe(u)->m_DialNumber, 0);
}

// Faults of content are logged at creation; nothing reads outside an array.
TEST(SafeDialTest, BadSettings) {
  {  // no angles: a tap sounds, the dial stays
    UnitHarness u(SafeRows().front());
    ASSERT_NE(u.Arrive({{"m_KaitenKakudo", engine::Json::array()}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnitShikakeKinkoDial on 'Unit': m_KaitenKakudo is empty"), std::string::npos)
        << errors[0];
    u.Enter(Turns("RL"));
    EXPECT_EQ(u.Count("PlayButtonTapSound"), 2);
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_TRUE(TurnedTo(u.part("Dial"), 0));
  }
  {  // no combination: nothing is recorded, and the empty entry is the combination
    UnitHarness u(SafeRows().front());
    ASSERT_NE(u.Arrive({{"m_Kaito", engine::Json::array()}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_Kaito is empty"), std::string::npos) << errors[0];
    u.Enter(Turns("RRL"));
    EXPECT_TRUE(Safe(u)->m_AngoTBL.empty());
    EXPECT_TRUE(u.Solves());
  }
  {  // fewer marks than angles: an unmarked position reaches nothing, so it passes a reached mark
    UnitHarness u(SafeRows().front());
    ASSERT_NE(u.Arrive({{"m_Memori", {"1", "2", "3"}}}), nullptr);
    const auto errors = u.NewErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_Memori holds 3 marks for 8 angles"), std::string::npos) << errors[0];
    u.Enter(Turns("RR"));
    EXPECT_EQ(Safe(u)->m_AngoTBL, (Strings{"R3", "0"}));
    u.Enter(Turns("R"));
    EXPECT_EQ(Safe(u)->m_AngoTBL, (Strings{"0", "0"}));
    u.Enter(Turns("RRRRR RR LL"));  // round by the unmarked positions to R3, then L1
    EXPECT_TRUE(u.Solves());
  }
}

}  // namespace
}  // namespace game::test
