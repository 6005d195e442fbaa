// The beach: the characters, the ball, the float ring and the cooler box's buttons as each start
// of play rebuilds them from the progress; the turns of the ball and the ring; the turtle's, the
// crab's and the cooler box's scenes on their timelines; the crab's close-up.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"
#include "engine/render/render.hpp"
#include "game/room/hiraki_controller.hpp"
#include "game/stage/beach.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::At;
using test::Turned;

struct BeachSounds {
  static constexpr std::array<const char*, 4> kMessages{"PlaySunaNoUeDeMawasuSound", "PlayOpenBoxSound",
                                                        "PlayOpenMemoSound", "PlayButtonTapSound"};
};
using SoundRecorder = test::Recorder<BeachSounds>;

class BeachTest : public test::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    SoundRecorder::journal = &journal;
    h->FindWithTag("AudioMixerController")->AddComponent<SoundRecorder>();
  }
  void TearDown() override { SoundRecorder::journal = nullptr; }

  engine::Object* Beach(const std::string& child = "") const {
    return h->Find(std::string(test::kBeachGimmick) + (child.empty() ? "" : "/" + child));
  }
  bool SendBeach(const char* message) { return h->world().Send(Beach(), message) == engine::SendResult::Delivered; }
  bool SendChara(const char* tag, const char* message) {
    engine::Object* o = Chara(tag);
    return o && h->world().Send(o, message) == engine::SendResult::Delivered;
  }
  std::string State(const char* tag) const {
    engine::Object* o = Chara(tag);
    auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->currentState() : "";
  }
  bool Shown(const char* tag, const char* child) const {
    engine::Object* o = Chara(tag);
    engine::Object* c = o ? o->Find(child) : nullptr;
    return c && c->activeSelf();
  }
  int Heard(const char* sound) const {
    int n = 0;
    for (const auto& line : journal) n += line.ends_with(sound) ? 1 : 0;
    return n;
  }

  std::vector<std::string> journal;
};

// The three characters, the ball, the ring and the cooler box's buttons after a start of play.
TEST_F(BeachTest, EachStartOfPlayRebuildsTheBeachFromTheProgress) {
  const struct {
    std::vector<int> events;
    std::optional<glm::vec3> turtle;  // none: no turtle
    bool box;
    float lid;
    bool shell;
    const char* turtleState;
    std::optional<bool> crabBody;  // none: no crab
    const char* crabState;
    bool mouse;
  } rows[] = {
      {{}, glm::vec3(-1.83f, 0.023f, -40.146f), false, 0, false, "idleUra", true, "idle", true},
      {{5}, glm::vec3(38.05f, -0.17f, -76.51f), true, 0, false, "idle", true, "idle", true},
      {{5, 6}, glm::vec3(32.22f, 0.04f, -70.08f), true, 0, true, "idle", true, "idle", true},
      {{5, 6, 9}, glm::vec3(32.22f, 0.04f, -70.08f), true, -110, true, "idle", true, "idle", true},
      {{5, 6, 9, 10, 11}, std::nullopt, false, 0, false, "", false, "getMachi", true},
      {{10, 11, 12, 27}, std::nullopt, false, 0, false, "", std::nullopt, "", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    // Turned and lit first: the start of play puts them back.
    ASSERT_TRUE(SendBeach("TurnBeachBall"));
    ASSERT_TRUE(SendBeach("UnDispCoolerBoxButtonGrp"));
    h->Advance(0.2);
    std::vector<int> events = r.events;
    Rebuild({});
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    engine::Object* turtle = Chara("CharaKame");
    ASSERT_EQ(turtle != nullptr, r.turtle.has_value());
    if (turtle) {
      EXPECT_TRUE(At(turtle, *r.turtle));
      EXPECT_TRUE(Turned(turtle, events.empty() ? glm::vec3(0, 34.3f, 0) : glm::vec3(0, -36.8f, 0)));
      EXPECT_EQ(Shown("CharaKame", "q47_tamatebako"), r.box);
      EXPECT_TRUE(Turned(turtle->Find("q47_tamatebako/q47_tamatebako_futa"), {r.lid, 0, 0}));
      EXPECT_EQ(Shown("CharaKame", "q47_getitem_kai"), r.shell);
      EXPECT_EQ(State("CharaKame"), r.turtleState);
    }
    engine::Object* crab = Chara("CharaYadokari");
    ASSERT_EQ(crab != nullptr, r.crabBody.has_value());
    if (crab) {
      EXPECT_TRUE(At(crab, {7.54f, 0.02f, -43.62f}));
      EXPECT_TRUE(Turned(crab, {0, -78.87f, 0}));
      EXPECT_EQ(Shown("CharaYadokari", "q47_chara_yadokari"), *r.crabBody);
      EXPECT_EQ(Shown("CharaYadokari", "q47_yadokari_shadow"), *r.crabBody);
      EXPECT_TRUE(Shown("CharaYadokari", "q47_yadokari_parts"));
      EXPECT_FALSE(Shown("CharaYadokari", "q47_yadokari_kai"));
      EXPECT_EQ(State("CharaYadokari"), r.crabState);
    }
    engine::Object* mouse = Chara("CharaNezumi");
    ASSERT_EQ(mouse != nullptr, r.mouse);
    if (mouse) {
      EXPECT_TRUE(At(mouse, {32.467f, 0.403f, -65.39f}));
      EXPECT_TRUE(Turned(mouse, {0, 240, 0}));
      EXPECT_TRUE(Shown("CharaNezumi", "q47_chara_nezumi_sunglass"));
      EXPECT_TRUE(Shown("CharaNezumi", "q47_chara_nezumi_hige"));
      EXPECT_FALSE(Shown("CharaNezumi", "q47_chara_nezumi_goggles"));
      EXPECT_EQ(State("CharaNezumi"), "idleChair");
    }
    // Rebuilt once more: still one of each.
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    for (const char* tag : {"CharaKame", "CharaYadokari", "CharaNezumi"}) EXPECT_LE(LiveWithTag(tag).size(), 1u) << tag;
    EXPECT_EQ(LiveWithTag("CharaKame").size(), r.turtle ? 1u : 0u);
    EXPECT_TRUE(Turned(Beach("q47_beach_ball"), {0, 0, 0}));
    EXPECT_TRUE(Turned(Beach("q47_ukiwa"), {0, 60, 0}));
    EXPECT_TRUE(Beach("q47_coolerbox_buttonGRP")->activeSelf());
    EXPECT_FALSE(Beach("q47_coolerbox_button")->activeSelf());
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Only the second ball turn and the third ring turn save; a start of play counts again from zero.
TEST_F(BeachTest, TheBallSavesOnItsSecondTurnAndTheRingOnItsThird) {
  const struct {
    const char* message;
    const char* part;
    int eventNo;
    int savesAt;
    float degrees;
    float rest;
  } parts[] = {{"TurnBeachBall", "q47_beach_ball", 8, 2, -120, 0}, {"TurnUkiwa", "q47_ukiwa", 19, 3, 90, 60}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.message);
    for (int round = 0; round < 2; ++round) {
      Rebuild({});
      for (int turn = 1; turn <= 4; ++turn) {
        journal.clear();
        h->memoryStore()->ResetCounters();
        ASSERT_TRUE(SendBeach(p.message));
        EXPECT_EQ(h->event(p.eventNo), turn >= p.savesAt) << "turn " << turn;
        EXPECT_EQ(h->memoryStore()->writes(), turn == p.savesAt ? 1 : 0) << "turn " << turn;
        EXPECT_EQ(Heard("PlaySunaNoUeDeMawasuSound"), 1);
        h->Advance(0.15);
        EXPECT_TRUE(Turned(Beach(p.part), {0, p.rest + p.degrees * static_cast<float>(turn), 0})) << "turn " << turn;
      }
    }
  }
  // Two taps in one frame: both turns, added up.
  Rebuild({});
  Enter(170);
  h->Advance(1);
  ASSERT_TRUE(TapOnScreen("Ball"));
  ASSERT_TRUE(TapOnScreen("Ball"));
  h->Advance(0.2);
  EXPECT_TRUE(Turned(Beach("q47_beach_ball"), {0, -240, 0}));
  EXPECT_TRUE(h->event(8));
}

// The turtle gets up, bows, swims off (a splash 2 s into the swim) and waits at sea on 130.
TEST_F(BeachTest, TheRescuedTurtleSwimsOffAndWaitsAtSea) {
  Enter(120);
  EXPECT_TRUE(h->event(5));
  EXPECT_TRUE(h->IsShown(test::kCinema));
  h->Advance(3.0);  // getting up 1.5 s, the bow 1.5 s
  EXPECT_EQ(State("CharaKame"), "swim");
  h->Advance(1.9);
  EXPECT_EQ(Live("EffMizuShibuki"), nullptr);
  h->Advance(0.2);
  EXPECT_TRUE(At(Live("EffMizuShibuki"), {-2.81f, 0.21f, -40.86f}));
  EXPECT_TRUE(Turned(Live("EffMizuShibuki"), {-12, 52.65f, 0}));
  h->Advance(2.7);
  EXPECT_EQ(h->screenNo(), 120);
  h->Advance(0.3);
  EXPECT_EQ(h->screenNo(), 130);
  h->Frames(2);
  EXPECT_TRUE(At(Chara("CharaKame"), {38.05f, -0.17f, -76.51f}));
  EXPECT_TRUE(Shown("CharaKame", "q47_tamatebako"));
  EXPECT_FALSE(h->IsShown(test::kCinema));
  // The splash went by itself.
  h->Advance(1.0);
  EXPECT_EQ(h->Find("EffMizuShibuki"), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Called from the sea it swims back in 3 s and the box's scene follows on 183.
TEST_F(BeachTest, TheTurtleComesBackWithItsBox) {
  Rebuild({5});
  Enter(130);
  ASSERT_TRUE(TapOnScreen("ScreenButton131"));
  h->Frames(2);
  EXPECT_TRUE(h->event(6));
  EXPECT_EQ(State("CharaKame"), "swim");
  h->Advance(2.9);
  EXPECT_EQ(h->screenNo(), 131);
  h->Advance(0.2);
  EXPECT_EQ(h->screenNo(), 183);
  EXPECT_TRUE(At(Chara("CharaKame"), {32.22f, 0.04f, -70.08f}));
  h->Frames(1);
  EXPECT_EQ(State("CharaKame"), "idle");
  // Tapping the turtle at sea is only for while it waits there.
  Enter(130);
  ASSERT_FALSE(TapOnScreen("ScreenButton131"));
}

// The box opens on 171 and shows 172; taking the shell closes the lid, and the turtle turns, walks
// off and is gone 4.3 s later.
TEST_F(BeachTest, TheBoxOpensAndTheTurtleLeavesAfterTheShell) {
  Rebuild({5, 6, 7, 8, 9});
  App::eventInfo[9] = false;
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  h->Frames(1);
  Enter(171);
  EXPECT_EQ(Heard("PlayOpenBoxSound"), 1);
  engine::Object* lid = Chara("CharaKame")->Find("q47_tamatebako/q47_tamatebako_futa");
  h->Advance(0.85);
  EXPECT_TRUE(Turned(lid, {-110, 0, 0}));
  h->Frames(2);
  EXPECT_EQ(h->screenNo(), 172);
  EXPECT_FALSE(h->IsShown(test::kCinema));
  ASSERT_TRUE(TapOnScreen("Shell"));
  EXPECT_TRUE(h->event(10));
  EXPECT_EQ(h->item(7), Const::ItemInfo::GET_ITEM);
  EXPECT_FALSE(Shown("CharaKame", "q47_getitem_kai"));
  h->Advance(1.85);
  EXPECT_TRUE(Turned(lid, {0, 0, 0}));
  h->Advance(1.5);
  EXPECT_TRUE(Turned(Chara("CharaKame"), {0, -156.8f, 0}));
  h->Advance(0.9);
  EXPECT_NE(Chara("CharaKame"), nullptr);
  h->Advance(0.2);
  EXPECT_EQ(Chara("CharaKame"), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The crab's close-up: without the shell it gets angry under the cinema cover, which keeps a
// second tap off; with the shell it changes shell and leaves, and 156 shows its part.
TEST_F(BeachTest, TheCrabTakesOnlyTheShell) {
  const struct {
    const char* button;
    bool shell;
    bool takes;  // the shell given
    bool angry;
  } rows[] = {{"Yadokari/CrabButton", false, false, true},
              {"Yadokari/KaiButton", false, false, false},
              {"Yadokari/KaiButton", true, true, false},
              {"Yadokari/CrabButton", true, true, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.button) + (r.shell ? " with the shell" : ""));
    Rebuild({});
    App::itemInfo[3] = Const::ItemInfo::NO_ITEM;  // the part lies there again
    ASSERT_TRUE(h->Send("ItemController", "GetItemProc", 7));
    Enter(155);
    h->Advance(1);
    if (r.shell) {
      ASSERT_TRUE(Select(7));
    }
    ASSERT_TRUE(TapOnScreen(r.button));
    h->Frames(1);
    EXPECT_EQ(h->event(11), r.takes);
    EXPECT_EQ(h->item(7), r.takes ? Const::ItemInfo::DELETE_ITEM : r.shell ? Const::ItemInfo::SELECT_ITEM
                                                                            : Const::ItemInfo::GET_ITEM);
    EXPECT_EQ(h->IsShown(test::kCinema), r.takes || r.angry);
    EXPECT_EQ(Shown("CharaYadokari", "q47_yadokari_kai"), r.takes);
    if (r.angry) {
      EXPECT_EQ(State("CharaYadokari"), "angry");
      EXPECT_FALSE(TapOnScreen(r.button));  // the cover takes it
      h->Advance(1.6);
      EXPECT_FALSE(h->IsShown(test::kCinema));
      EXPECT_EQ(State("CharaYadokari"), "idle");
      EXPECT_EQ(h->screenNo(), 155);
      EXPECT_FALSE(App::onMoveLock);
    }
    if (r.takes) {
      h->Advance(2.9);
      EXPECT_EQ(h->screenNo(), 155);
      h->Advance(0.2);
      EXPECT_EQ(h->screenNo(), 156);
      EXPECT_FALSE(Shown("CharaYadokari", "q47_chara_yadokari"));
      EXPECT_TRUE(Shown("CharaYadokari", "q47_yadokari_parts"));
      h->Frames(1);
      EXPECT_FALSE(h->IsShown(test::kCinema));
      ASSERT_TRUE(TapOnScreen("Part"));
      EXPECT_TRUE(h->event(12));
      h->Frames(1);
      EXPECT_EQ(Chara("CharaYadokari"), nullptr);
      ASSERT_TRUE(h->Tap("CanvasUI/ItemCanvas/ZoomItemCameraBoard/CloseButton/Image").fired);
    }
    h->Advance(0.5);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The cooler box: the lock turns, the lid opens, the lock turns back and 192 shows what is in it.
TEST_F(BeachTest, TheCoolerBoxOpens) {
  engine::Object* lid = h->FindWithTag("Hiraki2");
  ASSERT_NE(lid, nullptr);
  engine::Object* lock = lid->Find("q47_coolerbox_lock");
  const auto* hinge = lid->GetComponent<HirakiController>();
  Enter(193);
  h->Advance(0.25);
  EXPECT_TRUE(Turned(lock, {0, 0, -20}));
  EXPECT_FALSE(hinge->m_OnOpen);
  h->Advance(0.5);
  EXPECT_TRUE(hinge->m_OnOpen);
  h->Advance(0.7);
  EXPECT_EQ(h->screenNo(), 193);
  h->Advance(0.15);
  EXPECT_TRUE(Turned(lock, {0, 0, 0}));
  EXPECT_EQ(h->screenNo(), 192);
  // The lid stays open at the next start of play once the lock is solved.
  Rebuild({20});
  EXPECT_TRUE(hinge->m_OnOpen);
  Rebuild({});
  EXPECT_FALSE(hinge->m_OnOpen);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The cooler box's lock of the beach: the answer and colours that its answer view poses, its
// clue event is the ring's third turn, and a wrong entry darkens every button.
TEST_F(BeachTest, TheCoolerBoxLockTakesTheRingsPattern) {
  Enter(191);
  h->Advance(1);
  const auto* unit = h->Find("PanelWall/PanelWallCanvas/Screen191/UnitShikake")->GetComponent<Q47ShikakeCoolerBoxScreen>();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->m_Kaito, (std::vector<int>{0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0}));
  EXPECT_EQ(unit->m_OnColor, (engine::Color32{68, 103, 176, 255}));
  EXPECT_EQ(unit->m_OffColor, (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(unit->m_EventNo, 20);
  EXPECT_TRUE(unit->m_OnHint);
  EXPECT_EQ(unit->m_HintNo, 19);
  const auto color = [this](int k) {
    const auto* r = Beach("q47_coolerbox_button/q47_coolerbox_button" + std::to_string(k))->GetComponent<engine::Renderer>();
    return engine::ToColor32(r->material().color());
  };
  const auto enter = [this] {
    for (int k : {2, 5, 6, 7, 8, 9, 11}) {
      ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/Button" + std::to_string(k)));
      h->Advance(0.15);
    }
  };
  enter();
  EXPECT_EQ(color(2), (engine::Color32{68, 103, 176, 255}));
  EXPECT_EQ(color(3), (engine::Color32{255, 255, 255, 255}));
  ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/OKButton"));  // the ring not turned yet
  EXPECT_FALSE(h->event(20));
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(color(k), (engine::Color32{255, 255, 255, 255})) << k;
  for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(SendBeach("TurnUkiwa"));
  enter();
  ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/OKButton"));
  EXPECT_TRUE(h->event(20));
  h->Advance(1.1);
  EXPECT_EQ(h->screenNo(), 193);
}

}  // namespace
}  // namespace game
