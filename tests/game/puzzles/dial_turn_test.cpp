// The dial turn shared by the turning units and gimmicks: the short way, frame by frame at
// 1/60 s, the exact end, and the move lock it takes and releases (or keeps).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/dial_turn.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
constexpr float kFrame = 1.0f / 60.0f;
const std::vector<float> kDefaultTable = {0, -45, -90, -135, -180, -225, -270, -315};

// The dial stands at `degrees` about `axis` (the same turn, whatever the angle's writing).
::testing::AssertionResult PosedAt(const engine::Object& dial, DialAngle axis, float degrees) {
  const glm::quat want = engine::QuatFromEuler(DialEuler(axis, degrees));
  const float same = std::abs(glm::dot(dial.transform().localRotation(), want));
  if (same > 1.0f - 1e-6f) return ::testing::AssertionSuccess();
  const glm::vec3 e = dial.transform().localEulerAngles();
  return ::testing::AssertionFailure() << "stands at (" << e.x << ", " << e.y << ", " << e.z << "), not " << degrees;
}

class DialTurnTest : public ::testing::Test {
 protected:
  engine::Object* NewDial() { return h.world().CreateObject("Dial"); }
  test::GameHarness h;
};

TEST(DialTurnDeltaTest, TakesTheShortWay) {
  const struct {
    float start, end, delta;
  } cases[] = {
      {0, -45, -45},   {-45, -90, -45}, {-270, -315, -45}, {-315, 0, -45},  // a step down the default table
      {0, -315, 45},   {-45, 0, 45},                                        // a step back up
      {0, 180, 180},   {0, -180, 180},  {90, -90, 180},                     // half a turn: the positive way
      {10, 10, 0},     {0, 360, 0},     {350, 10, 20},   {10, 350, -20},
      {0, 750, 30},    {0, -190, 170},  {0, 181, -179},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(DialTurnDelta(c.start, c.end), c.delta) << c.start << " to " << c.end;
  }
}

// Eight presses along the default table, one turn each, at 1/60 s: -45 a turn, spread over
// seven frames; the eighth frame sets the end angle and releases the lock.
TEST_F(DialTurnTest, EightStepsOfTheDefaultTableComeBackToTheStart) {
  engine::Object* dial = NewDial();
  DialTurn turn;
  for (std::size_t p = 0; p < kDefaultTable.size(); ++p) {
    const float from = kDefaultTable[p];
    const float to = kDefaultTable[(p + 1) % kDefaultTable.size()];
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    App::onMoveLock = false;
    ASSERT_TRUE(turn.Start(dial, DialAngle::x, from, to));
    EXPECT_TRUE(App::onMoveLock);
    for (int frame = 1; frame <= 7; ++frame) {
      EXPECT_FALSE(turn.Update(kFrame)) << "frame " << frame;
      EXPECT_TRUE(turn.turning());
      EXPECT_TRUE(App::onMoveLock);
      EXPECT_TRUE(PosedAt(*dial, DialAngle::x, from - 45.0f * (8.0f * kFrame * static_cast<float>(frame))))
          << "frame " << frame;
    }
    EXPECT_TRUE(turn.Update(kFrame));
    EXPECT_FALSE(turn.turning());
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_EQ(dial->transform().localRotation(), engine::QuatFromEuler(DialEuler(DialAngle::x, to)));
    EXPECT_FALSE(turn.Update(kFrame)) << "an ended turn stays ended";
    EXPECT_TRUE(PosedAt(*dial, DialAngle::x, to));
  }
  EXPECT_TRUE(PosedAt(*dial, DialAngle::x, 0));
}

// Back from the first angle to the last: +45, about the axis asked for and no other.
TEST_F(DialTurnTest, BackFromTheFirstAngleToTheLastTurnsForward) {
  for (DialAngle axis : {DialAngle::x, DialAngle::y, DialAngle::z}) {
    SCOPED_TRACE(static_cast<int>(axis));
    engine::Object* dial = NewDial();
    DialTurn turn;
    ASSERT_TRUE(turn.Start(dial, axis, 0, -315));
    turn.Update(kFrame * 3);
    EXPECT_TRUE(PosedAt(*dial, axis, 45.0f * 0.4f));
    while (!turn.Update(kFrame)) {
    }
    EXPECT_TRUE(PosedAt(*dial, axis, 45));
    const glm::vec3 e = engine::NormalizeEuler(dial->transform().localEulerAngles());
    for (int i = 0; i < 3; ++i) {
      if (i == static_cast<int>(axis)) continue;
      EXPECT_NEAR(std::fmod(e[i] + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << i;
    }
  }
}

// The end releases a lock that was held before the turn began; Keep leaves it set.
TEST_F(DialTurnTest, TheEndReleasesTheLockUnlessTheOwnerKeepsIt) {
  engine::Object* dial = NewDial();
  DialTurn turn;
  App::onMoveLock = true;  // the screen's camera still held it
  ASSERT_TRUE(turn.Start(dial, DialAngle::z, 0, -45));
  while (!turn.Update(kFrame)) {
  }
  EXPECT_FALSE(App::onMoveLock);

  ASSERT_TRUE(turn.Start(dial, DialAngle::z, -45, -90));
  int frames = 1;
  while (!turn.Update(kFrame, LockAtEnd::Keep)) ++frames;
  EXPECT_EQ(frames, 8);
  EXPECT_TRUE(App::onMoveLock);
  EXPECT_TRUE(PosedAt(*dial, DialAngle::z, -90));
}

// No dial, nothing turns and the lock is not touched; a dial destroyed halfway ends on time.
TEST_F(DialTurnTest, AMissingOrDestroyedDial) {
  DialTurn turn;
  App::onMoveLock = false;
  EXPECT_FALSE(turn.Start(nullptr, DialAngle::x, 0, -45));
  EXPECT_FALSE(turn.turning());
  EXPECT_FALSE(App::onMoveLock);
  EXPECT_FALSE(turn.Update(kFrame));

  engine::Object* dial = NewDial();
  ASSERT_TRUE(turn.Start(dial, DialAngle::x, 0, -45));
  h.world().Destroy(dial);
  h.Frames(1);
  EXPECT_EQ(turn.dial(), nullptr);
  int frames = 1;
  while (!turn.Update(kFrame)) ++frames;
  EXPECT_EQ(frames, 8);
  EXPECT_FALSE(App::onMoveLock);
}

}  // namespace
}  // namespace game
