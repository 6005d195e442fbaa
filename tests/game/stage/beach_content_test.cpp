// The beach's content: every screen loads and enters clean with a camera row; every tag, gimmick
// and message its screens name exists and answers; every animation event of its characters and
// props calls an operation they have; the scripted scenes run under the cinema cover and the
// screens that end them give the menu back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/stage/area_content.hpp"

namespace game {
namespace {

using Json = engine::Json;
using test::EachComponent;
using test::ScreenDoc;

const std::vector<int> kBeachScreens = {100, 110, 120, 130, 131, 140, 155, 156, 160, 161, 162, 170, 171, 172,
                                        180, 183, 190, 191, 192, 193, 200, 202, 205, 206, 211, 212, 213, 214};

class BeachContentTest : public test::AreaContentTest {};

TEST_F(BeachContentTest, EveryScreenEntersCleanWithItsCameraRow) { ExpectEachScreenEntersClean(kBeachScreens); }

TEST_F(BeachContentTest, EveryTagGimmickAndMessageNamedExists) {
  const auto checked = ExpectEverythingNamedExists(kBeachScreens);
  for (const char* t : {"CharaKame", "CharaYadokari", "GameController", "ShikakeHitode", "ShikakeSunahama",
                        "ShikakeKibako"}) {
    EXPECT_TRUE(checked.contains(t)) << t;
  }
}

TEST_F(BeachContentTest, EveryAnimationEventHasItsOperation) {
  ExpectAnimationEventsHaveOperations({
      {"Chara/CharaKame", {"idleUra", "idle"}, {"okiagaru", "swim", "idle"}},
      {"Chara/CharaYadokari", {"idle", "getMachi"}, {"angry", "koromogae"}},
      {"Chara/CharaNezumi", {"idleChair", "teWoDasu"}, {"furimuku", "modosu", "toridasu", "nageru", "goo", "idleChair"}},
      {"Stage/AnimeMission", {"closeStatus"}, {"open"}, false},
      {"Stage/Pachinko", {"kamaeru"}, {"shot"}},
  });
}

// The scripted scenes run under the cinema cover; the screens where they end give the menu back.
TEST_F(BeachContentTest, ScenesRunInCinemaModeAndTheirEndScreensGiveTheMenuBack) {
  ExpectCinemaScreens(kBeachScreens, {120, 131, 171, 193, 211, 213, 214});
  // The letter's view: no neighbours, and its close button takes taps.
  const Json letter = ScreenDoc(212);
  EachComponent(letter, [](const Json& c) {
    if (c.value("type", "") != "ScreenController") return;
    for (const char* n : {"m_LeftScreenNo", "m_RightScreenNo", "m_UpScreenNo", "m_BackScreenNo"}) {
      EXPECT_EQ(c.value(n, 0), 0) << n;
    }
  });
  Enter(212);
  EXPECT_FALSE(h->IsShown(test::kCinema));
  EXPECT_TRUE(h->Tap("PanelWall/PanelWallCanvas/Screen212/MissionMachi/CloseButton/Image").fired);
}

// The float ring's third turn, the cooler box's clue, leaves it where the answer view shows it.
TEST_F(BeachContentTest, TheRingsThirdTurnIsTheAnswerViewsPose) {
  engine::Object* ring = h->Find(std::string(test::kBeachGimmick) + "/q47_ukiwa");
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(h->world().Send(h->Find(test::kBeachGimmick), "TurnUkiwa") == engine::SendResult::Delivered);
  }
  h->Advance(0.2);
  EXPECT_TRUE(test::Turned(ring, {0, -30, 0}));
  EXPECT_TRUE(h->event(19));
}

}  // namespace
}  // namespace game
