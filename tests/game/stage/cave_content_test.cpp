// The cave's content: the checks every area passes, the gimmicks' named children the code finds,
// the answers as the clues pose them, and the scenes' screens: cinema while a scene plays, the
// menu back where one ends.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/stage/cave_dials.hpp"
#include "tests/game/stage/area_content.hpp"

namespace game {
namespace {

const std::vector<int> kCaveScreens = {395, 396, 400, 401, 402, 403, 500, 501, 555, 556, 557, 558, 559, 600, 601, 602,
                                       640, 641, 642, 650, 710, 715, 716, 719, 725, 730, 731, 732, 733, 745, 746, 747,
                                       748, 749, 750, 751, 761, 762, 763, 764, 765, 790, 791, 792, 793, 810, 815, 816};
// The screens that start a scene, and those where one ends.
const std::set<int> kSceneScreens = {402, 556, 558, 559, 642, 716, 732, 747, 749, 792};
const std::vector<int> kEndScreens = {403, 557, 602, 650, 719, 733, 748, 793};

class CaveContentTest : public test::AreaContentTest {};

// The scenes' screens start scenes that move on by themselves: their tests enter them.
TEST_F(CaveContentTest, EveryScreenEntersCleanWithItsCameraRow) {
  std::vector<int> still;
  for (int screen : kCaveScreens) {
    if (!kSceneScreens.contains(screen)) still.push_back(screen);
  }
  ExpectEachScreenEntersClean(still);
  std::ifstream in(test::GameHarness::GameContentRoot() / "Data/RoomCameraPos.json");
  std::set<int> rows;
  const engine::Json table = engine::Json::parse(in);
  for (const auto& row : table["sheets"][0]["list"]) rows.insert(row.value("screen", 0));
  for (int screen : kSceneScreens) EXPECT_TRUE(rows.contains(screen)) << screen;
}

TEST_F(CaveContentTest, EveryTagGimmickAndMessageNamedExists) {
  const auto checked = ExpectEverythingNamedExists(kCaveScreens);
  for (const char* t : {"ShikakeDokutsu", "ShikakeDokutsuGate", "ShikakeDokutsuTobira", "ShikakeDokutsuDegutiDoor",
                        "ShikakeTaru"}) {
    EXPECT_TRUE(checked.contains(t)) << t;
  }
  engine::Object* room = h->FindWithTag("RoomController");
  std::vector<std::string> paths = {"ShikakeObj/ShikakeDokutsu/q47_dokutsu_shikake_suji_box_uchi_futa"};
  for (int k = 1; k <= 6; ++k) paths.push_back("ShikakeObj/ShikakeDokutsuGate/q47_dokutsu_gate_dial" + std::to_string(k));
  for (int k = 1; k <= 7; ++k) {
    paths.push_back("ShikakeObj/ShikakeTetsuGoshi/q47_dokutsu_tetsu_goshi_door_dial/q47_dokutsu_tetsu_goshi_door_dial" +
                    std::to_string(k));
  }
  for (const auto& p : paths) EXPECT_NE(room->Find(p), nullptr) << p;
  const engine::Object* grating = h->FindWithTag("Hiraki7");
  ASSERT_NE(grating, nullptr);
  EXPECT_NE(grating->Find("q47_dokutsu_tetsu_goshi_door_leaf/q47_dokutsu_tetsu_goshi_door_dial_GRP"), nullptr);
  // The stone door's template carries its panel, its dials and the tablet.
  engine::Object* door = h->engine().content().Instantiate(h->world(), "Stage/DokutsuTobira");
  ASSERT_NE(door, nullptr);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NE(door->Find("q47_dokutsu_heya_tobira_hiraki/q47_dokutsu_heya_tobira_dial" + std::to_string(k)), nullptr);
  }
  EXPECT_NE(door->Find("q47_get_item_sekiban2"), nullptr);
}

// The answers are the positions the clues pose: the spider web's 4, 1, 5, 3 (the answer view's
// -120, 60, -60, -180 degrees) and the wall's 4, 6, 2, 0, 3, 5, 3.
TEST_F(CaveContentTest, TheAnswersAreThoseTheCluesPose) {
  const auto* door = h->Find("RoomController/ShikakeObj/ShikakeDokutsuTobira")->GetComponent<Q47ShikakeDokutsuTobira>();
  EXPECT_EQ(door->m_Ango, (std::vector<int>{4, 1, 5, 3}));
  const auto* grating = h->Find("RoomController/ShikakeObj/ShikakeTetsuGoshi")->GetComponent<Q47ShikakeTetsuGoshi>();
  EXPECT_EQ(grating->m_Ango, (std::vector<int>{4, 6, 2, 0, 3, 5, 3}));
  const float posed[] = {-120, 60, -60, -180};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(std::fmod(door->dials.Angle(door->m_Ango[static_cast<std::size_t>(k)]) - posed[k] + 720.0f, 360.0f), 0.0f);
  }
}

TEST_F(CaveContentTest, EveryAnimationEventHasItsOperation) {
  ExpectAnimationEventsHaveOperations({
      {"Chara/CharaMimic", {"hakoStatus", "idleMimic", "sleep"}, {"change", "attack", "sleep"}, false},
      {"Chara/CharaYoseiDokutsu", {"taoreta"}, {}, false},
  });
}

TEST_F(CaveContentTest, ScenesRunInCinemaModeAndTheirEndScreensGiveTheMenuBack) {
  ExpectCinemaScreens(kCaveScreens, kSceneScreens);
  for (int screen : kEndScreens) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(h->Send("UIController", "StartCinema"));
    Enter(screen);
    EXPECT_FALSE(h->IsShown(test::kCinema));
  }
  // 559 moves on to the mimic's room past the mimic's sleep, 3 s after its arrival.
  bool movesOn = false;
  test::EachComponent(test::ScreenDoc(559), [&](const engine::Json& c) {
    if (c.value("type", "") != "ScreenController") return;
    movesOn = c.value("m_OnMoveEndChangeScreen", false) && c.value("m_OnMoveEndChangeDelay", 0.0) >= 3.0 &&
              c.value("m_OnMoveEndChangeScreenNo", 0) == 555;
  });
  EXPECT_TRUE(movesOn);
}

// The grating's dial screens are reached only from its OK screen.
TEST_F(CaveContentTest, TheGratingsDialScreensAreReachedOnlyFromItsOkScreen) {
  for (int screen : kCaveScreens) {
    test::EachComponent(test::ScreenDoc(screen), [&](const engine::Json& c) {
      for (const char* field : {"m_ScreenNo", "m_LeftScreenNo", "m_RightScreenNo", "m_UpScreenNo", "m_BackScreenNo",
                                "m_ChangeScreenNo", "m_OnSwitchScreenNo"}) {
        const int to = c.value(field, 0);
        if (to >= 762 && to <= 764) {
          EXPECT_EQ(screen, 761) << screen << " leads to " << to;
        }
      }
    });
  }
}

// Faults of the scene: an answer of the wrong length, a dial or a door part the gimmick names but
// the scene lacks. Each is logged naming the gimmick and the path; the rest still works.
TEST(CaveContentFaultTest, MissingPartsAndWrongAnswersAreLoggedWithTheirPaths) {
  test::GameHarness h;
  engine::Json doc = h.MainSceneDocument();
  const auto each = [](engine::Json& o, const auto& self, const auto& fn) -> void {
    fn(o);
    if (o.contains("children")) {
      for (auto& c : o["children"]) self(c, self, fn);
    }
  };
  for (auto& root : doc["roots"]) {
    each(root, each, [](engine::Json& o) {
      if (o.value("name", "") == "ShikakeTetsuGoshi") o["components"][0]["m_Ango"] = {4, 6, 2};
      if (o.value("name", "") == "q47_dokutsu_tetsu_goshi_door_dial") o["children"].erase(6);
      if (o.value("name", "") == "ShikakeDokutsuGate") o["components"][0]["m_DialObj"].erase(5);
    });
  }
  ASSERT_TRUE(h.LoadSceneDocument(doc, "ManagerScene"));
  h.Frames(1);
  const auto errors = h.Errors();
  const auto logged = [&](const std::string& a, const std::string& b) {
    for (const auto& e : errors) {
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(logged("m_Ango of 'RoomController/ShikakeObj/ShikakeTetsuGoshi'", "3 positions for 7 dials"));
  EXPECT_TRUE(logged("Q47ShikakeTetsuGoshi", "no child 'q47_dokutsu_tetsu_goshi_door_dial7'"));
  EXPECT_TRUE(logged("m_DialObj of 'RoomController/ShikakeObj/ShikakeDokutsuGate'", "5 dials, not 6"));
  EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
}  // namespace game
