// The content of the cave from the cracked floor to the mural: every screen enters clean with a
// camera row; every tag, gimmick and message its screens name exists and answers; the pendant's
// states and trigger; the scripted scenes run under the cinema cover and the screens that end
// them give the menu back; the close-ups that must wait for a step do.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "tests/game/stage/area_content.hpp"

namespace game {
namespace {

using App = ApplicationController;

const std::vector<int> kCaveScreens = {510, 511, 512, 513, 514, 520, 523, 524, 525, 526, 527, 720, 722,
                                       734, 735, 736, 737, 738, 740, 741, 742, 743, 785, 786, 787, 788,
                                       820, 821, 822, 823, 830, 831, 832, 840, 845, 846, 847, 915};

class CaveDepthsContentTest : public test::AreaContentTest {};

TEST_F(CaveDepthsContentTest, EveryScreenEntersCleanWithItsCameraRow) {
  // The inner lid's close-up finds the cave controller, which comes with the cave's entrance.
  std::vector<int> screens;
  for (int s : kCaveScreens) {
    if (s != 514 || h->Find("RoomController/ShikakeObj/ShikakeDokutsu") != nullptr) screens.push_back(s);
  }
  ExpectEachScreenEntersClean(screens);
}

TEST_F(CaveDepthsContentTest, EveryTagGimmickAndMessageNamedExists) {
  const auto checked = ExpectEverythingNamedExists(kCaveScreens);
  for (const char* t : {"ShikakeDokutsuHibi", "ShikakeDokutsuHeyaJunban", "ShikakeDokutsuTsubo", "ShikakeNekoOkimono",
                        "ShikakeSuiro"}) {
    EXPECT_TRUE(checked.contains(t)) << t;
  }
  // The places where an item is put tell their gimmick by its tag.
  for (int screen : {523, 820}) {
    test::EachComponent(test::ScreenDoc(screen), [&](const engine::Json& c) {
      if (c.value("type", "") != "SetItemButton" || !c.value("m_OnSendMessage", false)) return;
      EXPECT_TRUE(test::Answers(h->FindWithTag(c.value("m_SendMessageTag", "")), c.value("m_SendMessage", "")))
          << screen << " " << c.value("m_SendMessage", "");
    });
  }
  // The pendant's animation has the two sides and the turn.
  const auto* pendant = h->Find("RoomController/ShikakeObj/ShikakeNekoOkimono/q47_neko_pendant")
                            ->GetComponent<engine::Animator>();
  ASSERT_NE(pendant, nullptr);
  ASSERT_NE(pendant->controller(), nullptr);
  for (const char* state : {"omote", "ura"}) EXPECT_GE(pendant->controller()->FindState(state), 0) << state;
  EXPECT_GE(pendant->controller()->FindTrigger("turn"), 0);
  EXPECT_TRUE(h->Find("CanvasUI/FadeUICanvas/FailedImage") != nullptr);
}

// The scenes' screens are cinema screens, each sending its step once per visit; where a scene
// ends the menu comes back.
TEST_F(CaveDepthsContentTest, ScenesRunInCinemaModeAndTheirEndScreensGiveTheMenuBack) {
  ExpectCinemaScreens(kCaveScreens, {524, 525, 527, 720, 722, 742, 788, 822, 846});
  for (int end : {743, 785, 526, 823, 847}) {
    SCOPED_TRACE(end);
    ASSERT_TRUE(h->Send("UIController", "StartCinema"));
    Enter(end);
    EXPECT_FALSE(h->IsShown(test::kCinema));
  }
}

// The lever's close-up takes only item 28 selected, the pot's buttons only after the circular
// button is in (99), the crank only while fitted and not yet turned (93, not 82).
TEST_F(CaveDepthsContentTest, TheCloseUpsThatWaitForAStepDo) {
  const struct {
    int screen;
    const char* hotspot;
    std::initializer_list<int> events;
    int item;  // selected, 0: none
    int to;    // 0: stays
  } rows[] = {{820, "ScreenButton821", {}, 0, 0},        {820, "ScreenButton821", {99}, 0, 821},
              {523, "ScreenButton527", {}, 0, 0},        {523, "ScreenButton527", {93}, 0, 527},
              {520, "ScreenButton523", {93, 82}, 0, 526}, {786, "ScreenButton787", {}, 0, 0},
              {786, "ScreenButton787", {}, 28, 787}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.hotspot) + " on " + std::to_string(r.screen) + " with item " + std::to_string(r.item));
    Rebuild(r.events);
    if (r.item != 0 && h->item(r.item) == Const::ItemInfo::NO_ITEM) Hold(r.item);
    Enter(r.screen);
    if (r.item != 0) {
      ASSERT_TRUE(Select(r.item));
    }
    TapOnScreen(r.hotspot);
    h->Advance(1.0);
    EXPECT_EQ(h->screenNo(), r.to != 0 ? r.to : r.screen);
    Enter(734);
  }
}

}  // namespace
}  // namespace game
