// The mouse's letter scene once the aeroplane is repaired, the letter's view on 212, the boarding
// and the letter's pictures in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/animator.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/graphic.hpp"
#include "game/stage/mouse.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::At;
using test::Turned;

class MouseTest : public test::StageTest {
 protected:
  std::string State() const {
    engine::Object* mouse = Chara("CharaNezumi");
    return mouse ? mouse->GetComponent<engine::Animator>()->currentState() : "";
  }
  const std::vector<std::string>& Triggers() const {
    return Chara("CharaNezumi")->GetComponent<engine::Animator>()->triggerLog();
  }
  bool Worn(const char* child) const { return Chara("CharaNezumi")->Find(child)->activeSelf(); }
};

// The mouse looks back, puts its sunglasses back, takes the letter out and throws it; the letter
// opens on its way and 212 follows the throw.
TEST_F(MouseTest, TheLetterSceneEndsOnTheLettersView) {
  Rebuild({22, 23, 24, 25, 26, 27});
  App::eventInfo[27] = false;  // repaired this very moment: the mouse is still in its chair
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  h->Frames(1);
  App::eventInfo[27] = true;
  Enter(211);
  ASSERT_TRUE(h->world().Send(h->Find(test::kBeachGimmick), "NezumiNageruMission") == engine::SendResult::Delivered);
  const struct {
    double at;
    std::size_t triggers;
  } steps[] = {{0.45, 0}, {0.55, 1}, {3.45, 1}, {3.55, 2}, {5.45, 2}, {5.55, 3}};
  double now = 0;
  for (const auto& s : steps) {
    h->Advance(s.at - now);
    now = s.at;
    EXPECT_EQ(Triggers().size(), s.triggers) << "at " << s.at;
  }
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"furimuku", "modosu", "toridasu"}));
  h->Advance(1.45 + 0.5);  // the end of "toridasu", then half a second
  engine::Object* letter = Live("AnimeMission");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(Triggers().back(), "nageru");
  EXPECT_EQ(letter->GetComponent<engine::Animator>()->triggerLog(), (std::vector<std::string>{"open"}));
  EXPECT_EQ(h->screenNo(), 211);
  h->Advance(0.45);
  EXPECT_TRUE(At(letter, {27.818f, 1.525f, -64.105f}));
  h->Frames(2);
  EXPECT_EQ(h->screenNo(), 212);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// 212 puts the letter in the bar without a sound or a board and keeps the menu and bar off; its
// close button (guarded) starts the boarding: the letter gone, the mouse in goggles on the
// aeroplane, 213, then the take-off.
TEST_F(MouseTest, TheLettersViewAndTheBoarding) {
  Enter(212);
  EXPECT_TRUE(h->event(40));
  EXPECT_EQ(h->item(21), Const::ItemInfo::GET_ITEM);
  EXPECT_EQ(audio().CountPlays("se_get_item"), 0);
  EXPECT_EQ(Live("CanvasUI/ItemCanvas/ZoomItemCameraBoard"), nullptr);
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUIItemCanvas/ItemObj"));
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas/MenuObj/MenuButton"));
  EXPECT_FALSE(h->IsShown(test::kCinema));
  const std::string close = "MissionMachi/CloseButton";
  EXPECT_TRUE(At(h->Find("PanelWall/PanelWallCanvas/Screen212/" + close), {0, -270, 0}));
  ASSERT_TRUE(TapOnScreen(close + "/Image"));
  ASSERT_TRUE(TapOnScreen(close + "/Image"));  // ignored
  h->Advance(0.25);
  EXPECT_FALSE(h->IsShown("PanelWall/PanelWallCanvas/Screen212/" + close));
  EXPECT_EQ(audio().CountPlays("se_system_button_tap"), 1);
  h->Advance(2.0);
  EXPECT_EQ(h->screenNo(), 213);
  engine::Object* mouse = Chara("CharaNezumi");
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->parent(), Chara("Hikoki"));
  EXPECT_TRUE(At(mouse, {-0.5f, 1.563f, 0.084f}));
  EXPECT_TRUE(Turned(mouse, {0, 0, 0}));
  EXPECT_TRUE(Worn("q47_chara_nezumi_goggles"));
  EXPECT_TRUE(Worn("q47_chara_nezumi_goggles_glass"));
  EXPECT_FALSE(Worn("q47_chara_nezumi_sunglass"));
  EXPECT_FALSE(Worn("q47_chara_nezumi_hige"));
  h->Advance(1.5 + 9.0 + 0.1);  // the transition ends; the take-off
  EXPECT_EQ(h->screenNo(), 214);
  h->Advance(2.1);
  EXPECT_EQ(h->screenNo(), 300);
  EXPECT_EQ(h->Find("GameController")->GetComponent<engine::SoundPlayer>()->clip(), "bgm_forest");
  // Entered again once read, 212 makes way.
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 212));
  h->Frames(2);
  EXPECT_EQ(h->screenNo(), 300);
}

// On a 9:19 screen the close button stands lower.
TEST_F(MouseTest, TheCloseButtonStandsLowerOnTallScreens) {
  test::HarnessOptions tall;
  tall.device.screenWidth = 1170;
  tall.device.screenHeight = 2532;
  Play(std::move(tall));
  ASSERT_TRUE(App::onAspect919);
  Enter(212);
  EXPECT_TRUE(At(h->Find("PanelWall/PanelWallCanvas/Screen212/MissionMachi/CloseButton"), {0, -320, 0}));
}

// Japanese, Korean and Spanish have a letter of their own; French and every other language read
// the English one: on the thrown letter, the letter item's model and the 2D picture.
TEST_F(MouseTest, TheLetterReadsInThePlayersLanguage) {
  const struct {
    int language;
    const char* suffix;
  } rows[] = {{Const::Language::KOREAN, "ko"}, {Const::Language::FRENCH, "en"}, {Const::Language::JAPANESE, "jp"},
              {Const::Language::SPANISH, "es"}, {Const::Language::ENGLISH, "en"}, {Const::Language::ARABIC, "en"}};
  const engine::Json model = {{"name", "LetterModel"},
                              {"components",
                               {{{"type", "MeshRenderer"}},
                                {{"type", "Q47ItemMission"}, {"m_JapaneseTexture", "Stage/mission_jp"},
                                 {"m_EnglishTexture", "Stage/mission_en"}, {"m_KoreanTexture", "Stage/mission_ko"},
                                 {"m_SpainTexture", "Stage/mission_es"}}}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.suffix);
    App::language = r.language;
    const std::string want = std::string("Stage/mission_") + r.suffix;
    ASSERT_TRUE(h->Send("CharaNezumi", "DispMission"));
    engine::Object* letter = Chara("CharaNezumi")->GetComponent<Q47CharaNezumi>()->m_AnimeMissionObj.get();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Find("q47_anime_mission")->GetComponent<engine::SkinnedMeshRenderer>()->material().mainTexture(), want);
    engine::Object* item = h->engine().content().InstantiateJson(h->world(), model, "LetterModel.json");
    EXPECT_EQ(item->GetComponent<engine::MeshRenderer>()->material().mainTexture(), want);
    h->world().Destroy(item);
    Enter(212);
    const auto* image = h->Find("PanelWall/PanelWallCanvas/Screen212/Letter")->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite().name, want);
    App::eventInfo[40] = false;
    Enter(100);
  }
  ASSERT_TRUE(h->Send("CharaNezumi", "DeleteAnimeMission"));
  ASSERT_TRUE(h->Send("CharaNezumi", "DeleteAnimeMission"));  // without a letter: nothing
  h->Frames(1);
  EXPECT_EQ(Live("AnimeMission"), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

}  // namespace
}  // namespace game
