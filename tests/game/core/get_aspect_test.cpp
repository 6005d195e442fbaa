// The aspect-ratio class from the screen size: each bound is exclusive and tested in single
// precision, so sizes just inside and just outside every bound are checked.
#include <gtest/gtest.h>

#include <string>

#include "game/core/get_aspect.hpp"

namespace game {
namespace {

enum class Class { Default, A34, A4159, A23, A919, A12 };

Class ClassOf(const GetAspect& a) {
  const int matches = a.CheckAspect34() + a.CheckAspect4159() + a.CheckAspect23() + a.CheckAspect919() +
                      a.CheckAspect12();
  EXPECT_LE(matches, 1) << "the classes overlap";
  if (a.CheckAspect34()) return Class::A34;
  if (a.CheckAspect4159()) return Class::A4159;
  if (a.CheckAspect23()) return Class::A23;
  if (a.CheckAspect919()) return Class::A919;
  if (a.CheckAspect12()) return Class::A12;
  return Class::Default;
}

struct Case {
  int width, height;
  Class expected;
};

TEST(GetAspectTest, ClassesByBounds) {
  const Case cases[] = {
      // Devices.
      {1536, 2048, Class::A34}, {1080, 2340, Class::A919}, {1080, 2160, Class::A12},
      {1080, 1920, Class::Default}, {1080, 2400, Class::Default},
      // 3:4 is 1.30 < r < 1.35.
      {1000, 1300, Class::Default}, {1000, 1301, Class::A34}, {1000, 1349, Class::A34}, {1000, 1350, Class::Default},
      // 41:59 is 1.43 < r < 1.44.
      {1000, 1430, Class::Default}, {1000, 1431, Class::A4159}, {1000, 1439, Class::A4159},
      {1000, 1440, Class::Default},
      // 2:3 is 1.49 < r < 1.53.
      {1000, 1490, Class::Default}, {1000, 1491, Class::A23}, {1000, 1529, Class::A23}, {1000, 1530, Class::Default},
      // 9:19 is 2.16 < r < 2.17.
      {1000, 2160, Class::Default}, {1000, 2161, Class::A919}, {1000, 2169, Class::A919},
      {1000, 2170, Class::Default},
      // 1:2 only exactly.
      {1000, 1999, Class::Default}, {1000, 2000, Class::A12}, {1000, 2001, Class::Default},
      // No screen.
      {0, 0, Class::Default}, {0, 1920, Class::Default}, {-1080, 1920, Class::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(ClassOf(GetAspect(c.width, c.height)), c.expected);
    EXPECT_EQ(ClassOf(GetAspect(c.height, c.width)), c.expected) << "swapped sides";
  }
}

}  // namespace
}  // namespace game
