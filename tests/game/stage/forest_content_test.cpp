// The forest's content: the checks every area passes, the gimmicks' named children the code
// finds, the mushrooms authored at height 0, and the scenes' screens: cinema while a scene plays,
// the menu back where one ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/stage/area_content.hpp"

namespace game {
namespace {

const std::vector<int> kForestScreens = {300, 301, 302, 303, 310, 311, 312, 313, 320, 321, 322, 323, 324, 360,
                                         361, 362, 363, 364, 380, 381, 382, 385, 386, 387, 388, 390, 391, 392};

class ForestContentTest : public test::AreaContentTest {};

// 362 makes the fire mushroom come up and moves on to it at once.
TEST_F(ForestContentTest, EveryScreenEntersCleanWithItsCameraRow) { ExpectEachScreenEntersClean(kForestScreens, {362}); }

TEST_F(ForestContentTest, EveryTagGimmickAndMessageNamedExists) {
  const auto checked = ExpectEverythingNamedExists(kForestScreens);
  for (const char* t : {"ShikakeMori", "ShikakeKinoko", "ShikakeFukuroOkimono", "ShikakeToriOkimono"}) {
    EXPECT_TRUE(checked.contains(t)) << t;
  }
  // The named children the code looks up.
  engine::Object* room = h->FindWithTag("RoomController");
  std::vector<std::string> paths;
  for (int k = 1; k <= 6; ++k) paths.push_back("ShikakeObj/ShikakeKinoko/q47_takasa_kinoko" + std::to_string(k));
  for (int k = 1; k <= 4; ++k) {
    paths.push_back("ShikakeObj/ShikakeToriOkimono/q47_tori_okimono_daiza_futa/q47_tori_okimono" + std::to_string(k));
  }
  for (const char* side : {"L", "R"}) {
    for (int n = 1; n <= 3; ++n) {
      paths.push_back(std::string("ShikakeObj/ShikakeFukuroOkimono/q47_mori_owltower_wing") + side +
                      "/q47_mori_owltower_wing" + side + "_hane" + std::to_string(n));
    }
  }
  for (const auto& p : paths) EXPECT_NE(room->Find(p), nullptr) << p;
  EXPECT_NE(h->FindWithTag("CharaObakeTree"), nullptr);
}

TEST_F(ForestContentTest, EveryAnimationEventHasItsOperation) {
  ExpectAnimationEventsHaveOperations({
      {"Chara/CharaObakeTree", {"idle"}, {"attack", "moeru"}},
      {"Chara/CharaMoriYosei", {"taoreta"}, {}, false},
  });
}

TEST_F(ForestContentTest, TheMushroomsStandAtHeightZeroAsAuthored) {
  for (int k = 1; k <= 6; ++k) {
    const engine::Object* mushroom = h->Find("RoomController/ShikakeObj/ShikakeKinoko/q47_takasa_kinoko" + std::to_string(k));
    ASSERT_NE(mushroom, nullptr);
    EXPECT_FLOAT_EQ(mushroom->transform().localPosition().y, 0.682655f) << k;
  }
}

// The scenes play under the cinema cover; the screens they end on give the menu back.
TEST_F(ForestContentTest, ScenesRunInCinemaModeAndTheirEndScreensGiveTheMenuBack) {
  ExpectCinemaScreens(kForestScreens, {321, 362, 386, 392});
  for (int screen : {322, 387, 391, 302, 303, 363}) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(h->Send("UIController", "StartCinema"));
    Enter(screen);
    EXPECT_FALSE(h->IsShown(test::kCinema));
  }
}

}  // namespace
}  // namespace game
