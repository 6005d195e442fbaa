// Euler convention (R = Ry * Rx * Rz, degrees, read back in [0, 360)), own-axis turns and the
// local/world composition of transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "engine/engine.hpp"

namespace engine {
namespace {

// Each angle equal modulo 360.
::testing::AssertionResult AnglesNear(const glm::vec3& got, const glm::vec3& want, float tol = 1e-3f) {
  // fmod leaves a difference between -360 and 360, and the two corrections bring it to the short
  // way round. For 359 against 1 it is 358, then -2, so the angles count as 2 degrees apart.
  for (int i = 0; i < 3; ++i) {
    float d = std::fmod(got[i] - want[i], 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    if (std::abs(d) > tol) {
      return ::testing::AssertionFailure() << glm::to_string(got) << " is not " << glm::to_string(want) << " mod 360";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
  // Written as "within tolerance succeeds", so a NaN in either vector makes the comparison false
  // and the check fails.
  if (glm::length(got - want) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << glm::to_string(got) << " is not " << glm::to_string(want);
}

::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, so a dot product near -1 counts as well
  // as one near 1. Both inputs must be unit length. The threshold lets through a difference of
  // about half a degree.
  if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << glm::to_string(a) << " is not " << glm::to_string(b);
}

::testing::AssertionResult InRange(const glm::vec3& e) {
  for (int i = 0; i < 3; ++i) {
    // The negated form also rejects NaN, for which both comparisons are false. 360 itself is out
    // of range and has to read back as 0.
    if (!(e[i] >= 0.0f && e[i] < 360.0f)) return ::testing::AssertionFailure() << glm::to_string(e);
  }
  return ::testing::AssertionSuccess();
}

TEST(Euler, ZTurnsFirstThenXThenY) {
  struct Case {
    glm::vec3 euler, in, out;
  };
  // In the cases with two turns the other order gives another result. For {90, 90, 0}, x takes
  // (0,0,1) to (0,-1,0), which y leaves alone; y first would give (1,0,0), which x leaves alone.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x then y
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z then y
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z then x
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(QuatFromEuler(c.euler) * c.in, c.out)) << glm::to_string(c.euler);
}

TEST(Euler, RotateByTurnsAboutTheOwnAxes) {
  Engine engine;
  Object* o = engine.world().CreateObject("O");
  o->transform().SetLocalEulerAngles({0.0f, -17.44f, 36.2f});
  // Z is the innermost turn, so a turn about the object's own z cancels the 36.2 exactly and
  // leaves only y. A turn about the world's z would not, because y is already applied on top. The
  // remaining -17.44 reads back as 360 - 17.44 = 342.56.
  o->transform().RotateBy({0.0f, 0.0f, -36.2f});
  const glm::vec3 e = o->transform().localEulerAngles();
  EXPECT_TRUE(AnglesNear(e, {0.0f, -17.44f, 0.0f}));
  EXPECT_NEAR(e.y, 342.56f, 1e-3f);
  EXPECT_TRUE(InRange(e));

  // Turns by add up: three 120 degree turns about y come back to the start.
  Object* p = engine.world().CreateObject("P");
  p->transform().SetLocalEulerAngles({10, 0, 0});
  // A full turn can leave the quaternion negated, which is the same rotation, so x must still read
  // back as 10.
  for (int i = 0; i < 3; ++i) p->transform().RotateBy({0, 120, 0});
  EXPECT_TRUE(AnglesNear(p->transform().localEulerAngles(), {10, 0, 0}));
}

TEST(Euler, ReadBackLiesIn0To360) {
  struct Case {
    float in, want;
  };
  // The tiny negative is the hard case: -1e-6 + 360 rounds to exactly 360 in float, which is
  // outside the range, so adding 360 is not enough on its own.
  const Case angles[] = {{0, 0}, {360, 0}, {-360, 0}, {725, 5}, {-90, 270}, {359.5f, 359.5f}, {-1e-6f, 0}};
  for (const auto& c : angles) {
    const float got = NormalizeAngle(c.in);
    // Checked apart from the value, since AnglesNear works modulo 360 and would accept 360 for 0.
    EXPECT_TRUE(got >= 0.0f && got < 360.0f) << c.in << " -> " << got;
    EXPECT_TRUE(AnglesNear({got, 0, 0}, {c.want, 0, 0})) << c.in;
  }
  const glm::vec3 e = EulerFromQuat(QuatFromEuler({-10, -20, -30}));
  // Near compares plain numbers here, so -10 has to come back as 350 and not merely as an
  // equivalent angle.
  EXPECT_TRUE(Near(e, {350, 340, 330}, 1e-3f)) << glm::to_string(e);
}

TEST(Euler, RoundTripThroughQuaternions) {
  // x away from +-90, where the three angles read back as they went in.
  const glm::vec3 table[] = {{0, 0, 0},      {10, 20, 30},   {-45, 170, -100}, {80, 300, 359},
                             {275, 10, 0},   {30, -200, 720}, {-89, 45, 45},   {0, 0, 180},
                             {1e-3f, 0, 0}, {0, 359.9f, 0.1f}};
  for (const auto& in : table) {
    const glm::vec3 out = EulerFromQuat(QuatFromEuler(in));
    EXPECT_TRUE(InRange(out));
    // The tolerance is wider than the default because angles read back near x = +-90, such as the
    // -89 row, lose precision.
    EXPECT_TRUE(AnglesNear(out, in, 2e-3f));
  }
  // Elsewhere the angles may differ but name the same rotation.
  const glm::vec3 other[] = {{120, 10, 20}, {90, 30, 10}, {-90, 0, 45}, {180, 0, 0}};
  for (const auto& in : other) {
    const glm::vec3 out = EulerFromQuat(QuatFromEuler(in));
    EXPECT_TRUE(InRange(out));
    EXPECT_TRUE(SameRotation(QuatFromEuler(out), QuatFromEuler(in))) << glm::to_string(in);
  }
}

class TransformTest : public ::testing::Test {
 protected:
  // The parent is moved, turned and unevenly scaled so that a wrong order of scale, turn and move
  // shows up in the numbers.
  TransformTest() {
    parent = engine.world().CreateObject("Parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 3, 4});
  }
  Engine engine;
  Object* parent = nullptr;
};

TEST_F(TransformTest, WorldPlacementUnderARotatedScaledParent) {
  Object* child = engine.world().CreateObject("Child", parent);
  child->transform().SetLocalPosition({1, 1, 0});
  child->transform().SetLocalEulerAngles({0, 0, 30});
  // Scaled first, then turned, then moved: (1,1,0) -> (2,3,0) -> (0,3,-2) -> (1,5,1).
  EXPECT_TRUE(Near(child->transform().position(), {1, 5, 1}));
  EXPECT_TRUE(AnglesNear(child->transform().eulerAngles(), {0, 90, 30}));

  Object* grand = engine.world().CreateObject("Grand", child);
  grand->transform().SetLocalPosition({1, 0, 0});
  // In the child: (1,1,0) + Rz(30)(1,0,0) = (1.866, 1.5, 0); then the parent as above.
  const float c30 = std::cos(glm::radians(30.0f));
  // The parent scales (1.866, 1.5, 0) to (3.732, 4.5, 0), the turn about y makes it (0, 4.5,
  // -3.732), and the move gives (1, 6.5, -0.732).
  EXPECT_TRUE(Near(grand->transform().position(), {1, 6.5f, 3 - 2 * (1 + c30)}));

  // Setting world values writes the matching local ones.
  Object* other = engine.world().CreateObject("Other", parent);
  // The way back undoes each step in reverse: (1,5,1) less the parent's position is (0,3,-2),
  // turned back (2,3,0), and divided by the scale (1,1,0).
  other->transform().SetPosition({1, 5, 1});
  other->transform().SetEulerAngles({0, 90, 30});
  EXPECT_TRUE(Near(other->transform().localPosition(), {1, 1, 0}));
  EXPECT_TRUE(AnglesNear(other->transform().localEulerAngles(), {0, 0, 30}));
  const glm::vec3 p{0.5f, -2, 7};
  // The parent's uneven scale acts after the child's 30 degree turn, so the round trip also covers
  // a skewed space.
  EXPECT_TRUE(Near(child->transform().InverseTransformPoint(child->transform().TransformPoint(p)), p));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
  Object* o = engine.world().CreateObject("O");
  o->transform().SetLocalPosition({5, 0, 0});
  o->transform().SetLocalEulerAngles({0, 45, 10});
  const glm::quat rot = o->transform().rotation();

  o->SetParent(parent);
  EXPECT_EQ(o->parent(), parent);
  EXPECT_TRUE(Near(o->transform().position(), {5, 0, 0}));
  EXPECT_TRUE(SameRotation(o->transform().rotation(), rot));
  // Guards against a SetParent that leaves everything alone. The local position should now be
  // about (1.5, -0.67, 1): (5,0,0) less the parent's position is (4,-2,-3), turned back (3,-2,4),
  // divided by (2,3,4).
  EXPECT_FALSE(Near(o->transform().localPosition(), {5, 0, 0}));

  o->SetParent(nullptr);
  EXPECT_EQ(o->parent(), nullptr);
  // Without a parent, local and world values are the same, so the original numbers must return.
  EXPECT_TRUE(Near(o->transform().localPosition(), {5, 0, 0}));
  EXPECT_TRUE(SameRotation(o->transform().localRotation(), rot));

  // With false the local values stay and the object jumps in the world: (5,0,0) is scaled to
  // (10,0,0), turned to (0,0,-10) and moved to (1,2,-7).
  o->SetParent(parent, false);
  EXPECT_TRUE(Near(o->transform().localPosition(), {5, 0, 0}));
  EXPECT_TRUE(Near(o->transform().position(), parent->transform().TransformPoint({5, 0, 0})));

  // Never under itself or its own descendant.
  Object* kid = engine.world().CreateObject("Kid", o);
  // Kid is under O, which is under Parent, so this call would close a loop. It and the next call
  // are refused without an exception, and the path lookup below shows that the chain is still
  // whole.
  parent->SetParent(kid);
  o->SetParent(o);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_EQ(o->parent(), parent);
  EXPECT_EQ(engine.world().Find("Parent/O/Kid"), kid);
}

}  // namespace
}  // namespace engine
