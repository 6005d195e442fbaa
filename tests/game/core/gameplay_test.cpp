// Start of play: held items put back, the item close-up camera set up, the loop chosen by the
// start screen; the switches between the two loops; the full-screen transition around a switch.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transition.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/core/gameplay_controller.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using test::HarnessOptions;
using test::PlayTest;

// Starts play through UIController messages and checks what the start leaves behind: item states,
// the close-up camera, the screen and the loop that plays. The fixture's helpers read the music
// player, the flow controller and the play counts from the running harness. Flags and item states
// are written straight into the static game state after booting, because the load at start-up sets
// that state itself. The wipe tests count frames, at 60 to the second, so each callback is pinned
// to the frame on which it must run.
constexpr const char* kItemGroup = "RoomController/ItemCameraGrp";

// The helpers look their objects up through h on each call, so a test that boots again for its
// next case does not keep a pointer into the previous scene.
class GameplayTest : public PlayTest {
 protected:
  engine::SoundPlayer* music() const { return h->Find("GameController")->GetComponent<engine::SoundPlayer>(); }
  GameplayController* flow() const { return h->Find("GameController")->GetComponent<GameplayController>(); }
  int plays(const char* clip) const { return h->engine().audio().CountPlays(clip); }
};

TEST_F(GameplayTest, GameStartPutsHeldItemsBackAndHidesTheCloseUpEachTime) {
  const struct {
    // The expected field of view depends on the screen shape: 2340 / 1080 is about 2.167, which
    // falls in the narrow 9:19 class, and the close-up widens from 30 to 36 degrees.
    int width, height;
    float itemFov;
  } cases[] = {{1080, 1920, 30}, {1080, 2340, 36}};  // 9:19
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HarnessOptions o;
    o.device.screenWidth = c.width;
    o.device.screenHeight = c.height;
    Boot(std::move(o));
    // Stands for the model of a held item that was left visible in the close-up.
    engine::Object* held = h->world().CreateObject("Item7", h->Find(std::string(kItemGroup) + "/itemObj"));
    auto* itemCamera = h->Find(std::string(kItemGroup) + "/ItemCamera")->GetComponent<engine::Camera>();
    // The last session closed with items selected or zoomed, the close-up and the darkness shown.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      App::itemInfo[3] = Item::SELECT_ITEM;
      App::itemInfo[4] = Item::ZOOM_ITEM;
      App::itemInfo[5] = Item::PUT_ITEM;
      h->Find(kItemGroup)->SetActive(true);
      held->SetActive(true);
      h->Find("RoomController/KurayamiCameraGrp")->SetActive(true);
      // A value neither case expects, so the check below proves that the start of play sets the
      // camera.
      itemCamera->SetFieldOfView(99);
      h->memoryStore()->ResetCounters();

      ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
      EXPECT_EQ(h->item(3), Item::GET_ITEM);
      EXPECT_EQ(h->item(4), Item::GET_ITEM);
      EXPECT_EQ(h->item(5), Item::PUT_ITEM);
      // One digit for each item: items 0 to 2 are 0, items 3 and 4 went back to 1 (GET_ITEM), and
      // item 5 stays 3 (PUT_ITEM).
      EXPECT_EQ(h->memoryStore()->GetString("ItemInfo").value_or("").substr(0, 6), "000113");
      // The item string was not just written but also saved.
      EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
      EXPECT_FLOAT_EQ(itemCamera->fieldOfView(), c.itemFov);
      EXPECT_FALSE(held->activeSelf());
      EXPECT_FALSE(h->Find(kItemGroup)->activeSelf());
      EXPECT_FALSE(h->Find("RoomController/KurayamiCameraGrp")->activeSelf());
      EXPECT_EQ(h->screenNo(), 100);
      h->Frames(1);
      ASSERT_TRUE(h->Send("UIController", "DispTitle"));
      EXPECT_FALSE(music()->isPlaying());
    }
    // Saved even when nothing changed.
    h->memoryStore()->ResetCounters();
    ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
    EXPECT_EQ(h->memoryStore()->saves(), 1);
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(GameplayTest, StartScreenChoosesTheLoop) {
  // Each row gives the event flags set, the screen play starts on and its loop. With both 49 and
  // 75 set, the start is 730 and not 500, so the later stage wins.
  const struct {
    std::initializer_list<int> events;
    int screen;
    const char* clip;
  } cases[] = {
      {{}, 100, "se_wave"},  {{27}, 300, "bgm_forest"},     {{30}, 390, "bgm_forest"},
      {{49}, 500, "bgm_forest"}, {{49, 75}, 730, "bgm_forest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Boot();
    // Set after Boot, since the load at start-up would overwrite the flags.
    for (int e : c.events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
    EXPECT_EQ(h->screenNo(), c.screen);
    EXPECT_EQ(music()->clip(), c.clip);
    EXPECT_TRUE(music()->isPlaying());
    // Exactly one start, so the loop is not begun twice on the way into play.
    EXPECT_EQ(plays(c.clip), 1);
  }
}

TEST_F(GameplayTest, LoopChangesRestartOnlyAChangedLoop) {
  Play();  // screen 100: the waves
  ASSERT_EQ(music()->clip(), "se_wave");
  h->Advance(3);
  ASSERT_TRUE(h->Send("GameController", "ChangeMusicNamiOto"));
  EXPECT_EQ(plays("se_wave"), 1) << "the waves already play";
  ASSERT_TRUE(h->Send("GameController", "ChangeMusicBGM"));
  EXPECT_EQ(music()->clip(), "bgm_forest");
  EXPECT_TRUE(music()->isPlaying());
  EXPECT_EQ(plays("bgm_forest"), 1);
  const auto& log = h->engine().audio().soundLog();
  // Guards the index below: log.size() - 2 would wrap round on a shorter log.
  ASSERT_GE(log.size(), 2u);
  // The entry before the last is the stop of the waves, so the old loop ends before the new one
  // starts.
  EXPECT_EQ(log[log.size() - 2].kind, engine::SoundEvent::Kind::Stop);
  EXPECT_EQ(log[log.size() - 2].clip, "se_wave");
  h->Advance(3);
  ASSERT_TRUE(h->Send("GameController", "ChangeMusicBGM"));
  EXPECT_EQ(plays("bgm_forest"), 1) << "the music is not restarted";
  // The 3 s advanced since the music began are still on its clock; a restart would have put it
  // back near 0.
  EXPECT_NEAR(music()->time(), 3.0, 0.05);

  // The title stops the loop; the next start of play picks it again from its screen.
  ASSERT_TRUE(h->Send("UIController", "DispTitle"));
  EXPECT_FALSE(music()->isPlaying());
  ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
  EXPECT_EQ(music()->clip(), "se_wave");
  EXPECT_TRUE(music()->isPlaying());
}

TEST_F(GameplayTest, TransitionCoversASwitchAndEndsOff) {
  Play();
  auto* effect = cameraObject()->GetComponent<engine::TransitionEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->transitioning());
  bool ended = false;
  // As a stage script uses it: change the screen under the wipe, then wipe out.
  flow()->StartTransition([&] {
    // The callback runs while the screen is fully covered, at cutoff 2.5, so the change of screen
    // made here is not seen.
    EXPECT_FLOAT_EQ(effect->cutoff(), 2.5f);
    h->world().SendToTag("PanelWall", "OnScreenButton", 101);
    flow()->EndTransition([&] { ended = true; });
  });
  EXPECT_TRUE(effect->transitioning());
  EXPECT_FLOAT_EQ(effect->cutoff(), 0);
  // 60 of the 120 frames of the 2 s wipe, so the cutoff lies between its two ends.
  h->Frames(60);
  EXPECT_GT(effect->cutoff(), 0);
  EXPECT_LT(effect->cutoff(), 2.5f);
  h->Frames(59);
  // Frame 119: the callback has not run yet, so the old screen is still there.
  EXPECT_EQ(h->screenNo(), 100);
  h->Frames(1);  // 2 s: covered; the screen changes and the wipe out starts from 2.5
  EXPECT_EQ(h->screenNo(), 101);
  EXPECT_TRUE(effect->transitioning());
  EXPECT_FLOAT_EQ(effect->cutoff(), 2.5f);
  // 89 of the 90 frames of the 1.5 s wipe out. The cutoff is still above 1.8 here, so it does not
  // run down to 0; it is put to 0 when the wipe ends.
  h->Frames(89);
  EXPECT_GT(effect->cutoff(), 1.8f);
  EXPECT_LT(effect->cutoff(), 2.5f);
  EXPECT_FALSE(ended);
  h->Frames(1);  // 1.5 s later
  EXPECT_TRUE(ended);
  EXPECT_FALSE(effect->transitioning());
  EXPECT_FLOAT_EQ(effect->cutoff(), 0);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(GameplayTest, ANewWipeStopsTheRunningOneAndDropsItsCallback) {
  Play();
  auto* effect = cameraObject()->GetComponent<engine::TransitionEffect>();
  std::vector<std::string> done;
  flow()->StartTransition([&] { done.push_back("first start"); });
  h->Frames(60);
  flow()->StartTransition([&] { done.push_back("second start"); });
  EXPECT_FLOAT_EQ(effect->cutoff(), 0) << "the second wipe starts from the beginning";
  // 60 + 119 frames after the first start, well past the 120 at which the first wipe would have
  // called back, and one frame short of the second wipe's end.
  h->Frames(119);
  EXPECT_EQ(done, std::vector<std::string>{}) << "the first wipe's end would have come 60 frames ago";
  h->Frames(1);
  EXPECT_EQ(done, std::vector<std::string>{"second start"});

  // A wipe out started mid-way through a wipe in: the wipe in never reports.
  flow()->StartTransition([&] { done.push_back("third start"); });
  h->Frames(30);
  flow()->EndTransition([&] { done.push_back("end"); });
  // 3 s is past the 1.5 s wipe out and also past the 90 frames the stopped wipe in still had to
  // run, so a late "third start" would show up in the list.
  h->Advance(3);
  EXPECT_EQ(done, (std::vector<std::string>{"second start", "end"}));
  EXPECT_FALSE(effect->transitioning());
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

}  // namespace
}  // namespace game
