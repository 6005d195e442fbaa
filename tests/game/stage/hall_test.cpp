// The hall: its rebuild by the progress; the sockets and the tablets' places; the rising rows;
// the ending from the shaking hall to the clear, on its timeline; the camera taken off the
// aeroplane; the clock as the hall's content places it; a missing template.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render.hpp"
#include "game/room/hiraki_controller.hpp"
#include "game/stage/hall.hpp"
#include "game/ui/ui_controller.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::At;

constexpr const char* kHall = "RoomController/ShikakeObj/ShikakeHiroma";
constexpr float kMonumentY = 6.45f;
constexpr double kLate = 0.1;  // a screen comes a few frames after the step that asks for it  // as the content authors it
const glm::vec3 kStand{-25.33841f, 16.18f, 46.69186f};

struct HallMessages {
  static constexpr std::array<const char*, 5> kMessages{"PlaySetItemSound", "PlayDetekuruSekihiSound",
                                                        "PlaySonicBombSound", "UnlockLockImage", "DispGameClear"};
};
using Journal = test::Recorder<HallMessages>;

class HallTest : public test::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    Journal::journal = &journal;
    for (const char* tag : {"AudioMixerController", "UIController"}) h->FindWithTag(tag)->AddComponent<Journal>();
  }
  void TearDown() override { Journal::journal = nullptr; }

  engine::Object* Hall(const std::string& child = "") const {
    return h->Find(std::string(kHall) + (child.empty() ? "" : "/" + child));
  }
  Q47ShikakeHiroma& hall() const { return *Hall()->GetComponent<Q47ShikakeHiroma>(); }
  bool SendHall(const char* message, const std::any& arg = {}) {
    return h->world().Send(Hall(), message, arg) == engine::SendResult::Delivered;
  }
  int Heard(const char* message) const {
    int n = 0;
    for (const auto& line : journal) n += line.ends_with(message) ? 1 : 0;
    return n;
  }
  // Live objects of a row.
  template <std::size_t N>
  static int Count(const std::array<engine::Ref, N>& row) {
    int n = 0;
    for (const auto& o : row) n += o && !o->destroying() ? 1 : 0;
    return n;
  }
  static bool Gone(const engine::Ref& o) { return !o || o->destroying(); }
  int LiveRoots(const std::string& name) const {
    int n = 0;
    h->world().ForEachObject([&](engine::Object& o) { n += o.parent() == nullptr && o.name() == name && !o.destroying(); });
    return n;
  }
  // The screen is not yet on show just before `seconds` from now, and is just after.
  void ExpectScreenAt(double seconds, int screen) {
    h->Advance(seconds - 0.05);
    EXPECT_NE(h->screenNo(), screen) << "before " << seconds << " s";
    h->Advance(0.1);
    EXPECT_EQ(h->screenNo(), screen) << "after " << seconds << " s";
  }
  double Now() const { return h->engine().time(); }
  // Plays frame by frame until the screen is on show (at most 12 s); returns the time then.
  double Until(int screen) {
    const double limit = Now() + 12.0;
    while (h->screenNo() != screen && Now() < limit) h->Frames(1);
    EXPECT_EQ(h->screenNo(), screen);
    return Now();
  }
  engine::Object* Camera() const { return &h->engine().render().mainCamera()->gameObject(); }

  std::vector<std::string> journal;
};

// Jewels, monument, tablets, stones and stair after a start of play; the treasure stand is back
// on its base with its lid hidden, and the ending's aeroplane and mouse are gone.
TEST_F(HallTest, EachStartOfPlayRebuildsTheHallFromTheProgress) {
  const struct {
    std::vector<int> events;
    std::array<bool, 4> jewels;
    float monumentY;
    std::array<bool, 2> tablets;
    int stones, steps;
  } rows[] = {
      {{}, {false, false, false, false}, Q47ShikakeHiroma::kSunkY, {false, false}, 0, 0},
      {{107, 109}, {true, false, true, false}, Q47ShikakeHiroma::kSunkY, {false, false}, 0, 0},
      {{107, 108, 109, 110, 111}, {true, true, true, true}, kMonumentY, {false, false}, 0, 0},
      {{107, 108, 109, 110, 111, 119}, {true, true, true, true}, kMonumentY, {false, true}, 0, 0},
      {{107, 108, 109, 110, 111, 118, 119, 120}, {true, true, true, true}, kMonumentY, {true, true}, 9, 0},
      {{107, 108, 109, 110, 111, 118, 119, 120, 121}, {true, true, true, true}, kMonumentY, {true, true}, 9, 10},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.events));
    // An ending under way first: the rebuild undoes it.
    Rebuild({121});
    ASSERT_TRUE(SendHall("DispTakarabakoDaiFuta"));
    ASSERT_TRUE(SendHall("NokoriKaidanOtiru"));
    h->Advance(3.0);
    const engine::Ref plane = hall().m_HikokiObj;
    const engine::Ref mouse = hall().m_CharaNezumiObj;
    ASSERT_TRUE(plane && mouse);
    Rebuild(r.events);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(Hall("q47_set_item_jewel" + std::to_string(k + 1))->activeSelf(), r.jewels[k]) << k;
    }
    EXPECT_NEAR(Hall("q47_hiroma_sekiban_sekihi")->transform().localPosition().y, r.monumentY, 1e-4f);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(Hall("q47_hiroma_sekiban_sekihi/q47_set_item_sekiban" + std::to_string(k + 1))->activeSelf(),
                r.tablets[k]);
    }
    EXPECT_EQ(Count(hall().m_UkiishiObj), r.stones);
    EXPECT_EQ(LiveRoots("Ukiishi"), r.stones);
    EXPECT_EQ(Count(hall().m_KaidanObj), r.steps);
    EXPECT_EQ(LiveRoots("Kaidan"), r.steps);
    if (r.stones) {
      EXPECT_TRUE(At(hall().m_UkiishiObj[0].get(), {-13.4657f, 3.652606f, 50.55088f}));
      EXPECT_TRUE(At(hall().m_UkiishiObj[8].get(), {-37.22498f, 12.11f, 50.8972f}));
    }
    if (r.steps) {
      EXPECT_TRUE(At(hall().m_KaidanObj[0].get(), {-29.44298f, 15.69448f, 46.71175f}));
      EXPECT_TRUE(At(hall().m_KaidanObj[9].get(), {-34.97261f, 12.92266f, 46.71175f}));
    }
    engine::Object* stand = Hall("q47_hiroma_takarabako_dai");
    h->Advance(1.0);  // nothing still moves it
    EXPECT_TRUE(At(stand, kStand));
    EXPECT_EQ(stand->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(stand->activeSelf());
    EXPECT_FALSE(Hall("q47_hiroma_takarabako_dai/q47_hiroma_takarabako_dai_futa")->activeSelf());
    EXPECT_TRUE(Gone(plane));
    EXPECT_TRUE(Gone(mouse));
    EXPECT_EQ(hall().m_HikokiObj.get(), nullptr);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// A socket or a tablet's place takes only its own item, selected; the last one in saves the
// close-up's event in the same tap, opens the lock and moves on a second later.
TEST_F(HallTest, TheSocketsAndTheTabletsPlacesTakeTheirItems) {
  const struct {
    int screen;
    std::vector<int> before;
    const char* closeUp;
    const char* button;  // + k
    std::vector<int> items, events;
    std::string shown;  // + k
    int doneEvent, doneScreen;
  } forms[] = {
      {905, {}, "SetJewel", "JewelButton", {36, 37, 38, 39}, {107, 108, 109, 110}, "q47_set_item_jewel", 111, 906},
      {911, {107, 108, 109, 110, 111}, "SetSekiban", "SekibanButton", {42, 43}, {118, 119}, "q47_hiroma_sekiban_sekihi/q47_set_item_sekiban", 120,
       912},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.screen);
    Rebuild(f.before);
    for (int item : f.items) Hold(item);
    Hold(1);  // the axe, for a wrong item
    journal.clear();
    Enter(f.screen);
    h->Advance(1.0);
    EXPECT_TRUE(h->FindWithTag("UIController")->GetComponent<UIController>()->m_LockImageObj->activeSelf());
    const std::size_t n = f.items.size();
    auto tap = [&](std::size_t k) { return TapOnScreen(std::string(f.closeUp) + "/" + f.button + std::to_string(k + 1)); };
    for (std::size_t k = 0; k < n; ++k) {
      SCOPED_TRACE(k);
      journal.clear();
      // None selected, then another's item: nothing at all.
      ASSERT_TRUE(tap(k));
      ASSERT_TRUE(Select(k + 1 < n ? f.items[k + 1] : 1));
      ASSERT_TRUE(tap(k));
      EXPECT_FALSE(h->event(f.events[k]));
      EXPECT_EQ(h->item(f.items[k]), Const::ItemInfo::GET_ITEM);
      EXPECT_EQ(Heard("PlaySetItemSound"), 0);
      // Its own.
      ASSERT_TRUE(Select(f.items[k]));
      ASSERT_TRUE(tap(k));
      EXPECT_TRUE(h->event(f.events[k]));
      EXPECT_EQ(h->item(f.items[k]), Const::ItemInfo::DELETE_ITEM);
      EXPECT_EQ(Heard("PlaySetItemSound"), 1);
      EXPECT_TRUE(Hall(f.shown + std::to_string(k + 1))->activeSelf());
      const bool last = k + 1 == n;
      EXPECT_EQ(h->event(f.doneEvent), last);
      EXPECT_EQ(Heard("UnlockLockImage"), last ? 1 : 0);
      h->Frames(1);
    }
    ExpectScreenAt(1.0, f.doneScreen);
  }
}

// Each row rises stone by stone and moves on when the last is up; a second call makes one row.
TEST_F(HallTest, TheRowsRiseAndMoveOn) {
  const struct {
    const char* message;
    double seconds;
    int screen;
    int count;
  } rows[] = {{"DetekuruUkiishi", 3.9, 900, 9}, {"DetekuruKaidan", 4.2, 940, 10}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    Rebuild({});
    Enter(910);
    const bool stair = r.count == 10;
    ASSERT_TRUE(SendHall(r.message));
    h->Frames(1);
    engine::Object* first = stair ? hall().m_KaidanObj[0].get() : hall().m_UkiishiObj[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform().localPosition().y, stair ? 11.0f : -3.0f, 1e-4f);
    h->Advance(0.4);
    ASSERT_TRUE(SendHall(r.message));  // again, before the first has risen
    h->Advance(r.seconds - 0.05);
    EXPECT_EQ(h->screenNo(), 910);
    h->Advance(0.1);
    EXPECT_EQ(h->screenNo(), r.screen);
    EXPECT_EQ(LiveRoots(stair ? "Kaidan" : "Ukiishi"), r.count);
    engine::Object* last = stair ? hall().m_KaidanObj[9].get() : hall().m_UkiishiObj[8].get();
    EXPECT_TRUE(At(last, stair ? glm::vec3(-34.97261f, 12.92266f, 46.71175f) : glm::vec3(-37.22498f, 12.11f, 50.8972f)));
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The ending from the stair's screen on, as its screens play it: the shake (seeded, within its
// magnitude, restored), the first collapse, the lid and the stand's take-off, the last steps
// and the aeroplane's arrival, the flight with the camera on board, the clear. Each step is
// timed from the screen that starts it.
TEST_F(HallTest, TheEndingPlaysFromTheShakeToTheClear) {
  Rebuild({107, 108, 109, 110, 111, 118, 119, 120, 121});
  h->engine().random().Seed(11);
  engine::Object* camera = Camera();
  Enter(940);
  double start = Now();
  const glm::vec3 rest = camera->transform().localPosition();
  // The shake: 3.9 s of offsets in x and y within 0.02, then back to rest.
  float widest = 0;
  for (int f = 0; f < 200; ++f) {
    h->Frames(1);
    const glm::vec3 d = camera->transform().localPosition() - rest;
    EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 0.02f + 1e-5f);
    EXPECT_NEAR(d.z, 0.0f, 1e-5f);
    widest = std::max(widest, std::max(std::abs(d.x), std::abs(d.y)));
  }
  EXPECT_GT(widest, 0.01f);
  h->Advance(start + 4.0 - Now());
  EXPECT_EQ(camera->transform().localPosition(), rest);
  EXPECT_NEAR(Until(951) - start, 5.0, kLate);
  // Steps 2 and 4 fell (at 1 s and 2 s, for 2 s each).
  EXPECT_EQ(Count(hall().m_KaidanObj), 8);
  EXPECT_EQ(hall().m_KaidanObj[2].get(), nullptr);
  EXPECT_EQ(hall().m_KaidanObj[4].get(), nullptr);

  // The lid materialises; the stand shoots up at 2.5 s, reaching 952 at 3.5 s, which sends it
  // into the sky (961 at once, 953 3 s later).
  start = Now();
  engine::Object* lid = Hall("q47_hiroma_takarabako_dai/q47_hiroma_takarabako_dai_futa");
  auto* lidRenderer = lid->GetComponent<engine::Renderer>();
  h->Frames(2);
  EXPECT_TRUE(lid->activeSelf());
  EXPECT_LT(lidRenderer->material().GetFloat("_Progress"), 0.1f);
  h->Advance(start + 2.2 - Now());
  EXPECT_EQ(lidRenderer->material().GetFloat("_Progress"), 1.0f);
  h->Advance(start + 2.4 - Now());
  EXPECT_EQ(LiveRoots("EffTakarabakoDaiza"), 0);
  EXPECT_EQ(Heard("PlaySonicBombSound"), 0);
  h->Advance(start + 2.65 - Now());
  EXPECT_EQ(LiveRoots("EffTakarabakoDaiza"), 1);
  EXPECT_EQ(Heard("PlaySonicBombSound"), 1);
  EXPECT_NEAR(Until(952) - start, 3.5, kLate);
  EXPECT_NEAR(Until(961) - start, 3.5, kLate);
  start = Now();
  engine::Object* stand = Hall("q47_hiroma_takarabako_dai");
  h->Advance(2.1);
  EXPECT_FALSE(stand->activeSelf());
  EXPECT_NEAR(stand->transform().localScale().x, 0.2f, 1e-4f);
  EXPECT_EQ(h->screenNo(), 961);  // which starts nothing
  EXPECT_NEAR(Until(953) - start, 3.0, kLate);

  // The last eight steps: 962 at 0.5 s, the aeroplane with the mouse at 2.6 s, no step left at
  // 4.6 s, the aeroplane in at 7.6 s.
  start = Now();
  EXPECT_NEAR(Until(962) - start, 0.5, kLate);
  h->Advance(start + 2.5 - Now());
  EXPECT_EQ(hall().m_HikokiObj.get(), nullptr);
  h->Advance(start + 2.7 - Now());
  engine::Object* plane = hall().m_HikokiObj.get();
  engine::Object* mouse = hall().m_CharaNezumiObj.get();
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->parent(), plane);
  EXPECT_TRUE(At(mouse, {-0.5f, 1.563f, 0.084f}));
  for (const char* off : {"q47_chara_nezumi_hige", "q47_chara_nezumi_megane", "q47_chara_nezumi_sunglass"}) {
    EXPECT_FALSE(mouse->Find(off)->activeSelf()) << off;
  }
  for (const char* on : {"q47_chara_nezumi_goggles", "q47_chara_nezumi_goggles_glass"}) {
    EXPECT_TRUE(mouse->Find(on)->activeSelf()) << on;
  }
  EXPECT_TRUE(At(plane, {-35.19f, 6.13f, 36.38f}));
  EXPECT_GT(Count(hall().m_KaidanObj), 0);
  h->Advance(start + 4.7 - Now());
  EXPECT_EQ(Count(hall().m_KaidanObj), 0);
  EXPECT_EQ(LiveRoots("Kaidan"), 0);
  h->Advance(start + 7.5 - Now());
  EXPECT_FALSE(At(plane, {-31.76f, 3.94f, 43.28f}));
  h->Advance(start + 7.7 - Now());
  EXPECT_TRUE(At(plane, {-31.76f, 3.94f, 43.28f}));

  // 962 sends the flight once the aeroplane is in: the camera rides it, the clear comes 5 s on.
  EXPECT_EQ(Heard("DispGameClear"), 0);
  while (camera->parent() != plane && Now() < start + 9.0) h->Frames(1);
  ASSERT_EQ(camera->parent(), plane);
  start = Now();
  while (Heard("DispGameClear") == 0 && Now() < start + 6.0) h->Frames(1);
  EXPECT_NEAR(Now() - start, 5.0, 0.05);
  EXPECT_TRUE(h->event(0));
  h->Advance(3.5);  // the flash, then the clear layer
  EXPECT_EQ(camera->parent(), nullptr);
  EXPECT_TRUE(h->IsShown("CanvasUI/ClearUIObj"));
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Taking the aeroplane away (by the rebuild or by message) first puts a riding camera back at the
// scene root where it is in the world.
TEST_F(HallTest, TheCameraLeavesTheAeroplaneBeforeItGoes) {
  for (bool rebuild : {false, true}) {
    SCOPED_TRACE(rebuild);
    Rebuild({121});
    ASSERT_TRUE(SendHall("DispNezumiAndHikoki"));
    ASSERT_TRUE(SendHall("MaeMukuNezumiKun"));
    h->Advance(2.0);
    engine::Object* camera = Camera();
    ASSERT_EQ(camera->parent(), hall().m_HikokiObj.get());
    const glm::vec3 world = camera->transform().position();
    const engine::Ref plane = hall().m_HikokiObj;
    if (rebuild) Rebuild({121});
    else ASSERT_TRUE(SendHall("DeleteHikoki"));
    h->Frames(1);
    EXPECT_EQ(camera->parent(), nullptr);
    EXPECT_FALSE(camera->destroying());
    EXPECT_LT(glm::length(camera->transform().position() - world), 1e-3f);
    EXPECT_TRUE(Gone(plane));
  }
}

// The clock on 920 as the content places it: R to 7, L to 5, R to 10, L to 3 opens it, the needle
// at 90; one tap past the first mark starts the combination again.
TEST_F(HallTest, TheClockTakesItsFourTurns) {
  const struct {
    std::vector<std::pair<const char*, int>> turns;
    bool opens;
  } cases[] = {
      {{{"Right", 7}, {"Left", 2}, {"Right", 5}, {"Left", 7}}, true},
      {{{"Right", 8}, {"Left", 3}, {"Right", 5}, {"Left", 7}}, false},
  };
  engine::Object* needle = Hall("q47_hiroma_tokeiban_sekihi_hari");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    Rebuild({120});
    Enter(920);
    h->Advance(1.0);
    for (const auto& [side, taps] : c.turns) {
      for (int i = 0; i < taps; ++i) {
        ASSERT_TRUE(TapOnScreen(std::string("UnitShikake/GrpButtonObj/") + side + "Button"));
        h->Advance(0.15);
      }
    }
    EXPECT_TRUE(test::Turned(needle, {0, 0, 90}));
    ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/OKButton"));
    EXPECT_EQ(h->event(121), c.opens);
    if (c.opens) ExpectScreenAt(1.0, 921);
  }
}

// The stone blocks on 660 as the content places them: the heights 0, 1, 1, 3, 2 pass only once
// the carving's clue (112) is seen; then the sliders stand at those heights, the slot's door
// tagged `Hiraki9` opens and the tablet's screen follows.
TEST_F(HallTest, TheStoneBlocksOpenTheirSlotOnceTheClueIsSeen) {
  Rebuild({});
  Enter(660);
  h->Advance(1.0);
  for (const auto& [button, taps] : std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {4, 3}, {5, 2}}) {
    for (int i = 0; i < taps; ++i) {
      ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/Button" + std::to_string(button)));
      h->Advance(0.25);
    }
  }
  ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/OKButton"));
  EXPECT_FALSE(h->event(113));
  App::eventInfo[112] = true;
  ASSERT_TRUE(TapOnScreen("UnitShikake/GrpButtonObj/OKButton"));
  EXPECT_TRUE(h->event(113));
  engine::Object* door = h->FindWithTag("Hiraki9");
  const float heights[] = {-0.319579f, -0.549179f, -0.549179f, -1.008379f, -0.778779f};
  for (int k = 0; k < 5; ++k) {
    const engine::Object* slider = door->Find("q47_dokutsu_shikake_takasa5_slider" + std::to_string(k + 1));
    EXPECT_NEAR(slider->transform().localPosition().y, heights[k], 1e-5f) << k;
  }
  EXPECT_TRUE(door->GetComponent<HirakiController>()->m_OnOpen);
  ExpectScreenAt(1.0, 662);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// A missing template is logged naming the setting; the row still rises and moves on.
TEST_F(HallTest, AMissingTemplateIsLoggedAndPlayGoesOn) {
  Rebuild({});
  Enter(910);
  hall().m_KaidanPrefab = {};
  ASSERT_TRUE(SendHall("DetekuruKaidan"));
  h->Frames(1);
  EXPECT_FALSE(h->LogLines("no template m_KaidanPrefab").empty());
  EXPECT_EQ(LiveRoots("Kaidan"), 0);
  h->Advance(4.3);
  EXPECT_EQ(h->screenNo(), 940);
}

}  // namespace
}  // namespace game
