// The switch between title and game view: the title at start-up, entering the game view for a
// new or a continued game, and returning to the title from play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/render.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;
using test::HarnessOptions;
using test::SavedStore;
using test::StartupRecorder;

// Boots the game scene with recorders on the objects the UI controller talks to, sends the
// controller its start and return messages, and checks the journal of messages, the layers on show
// and what reached the store. Boot loads the scene, adds the recorders, lets start-up settle and
// empties the journal, so a test sees just the messages it causes. Much of the game state is
// static in ApplicationController, so tests first put it and the layers into a wrong state and
// then expect the controller to set them right.
constexpr const char* kTitle = "CanvasUI/TitleUIObj";
constexpr const char* kGame = "CanvasUI/GameUIObj";
constexpr const char* kClear = "CanvasUI/ClearUIObj";
constexpr const char* kDark = "RoomController/KurayamiCameraGrp";

class UIControllerTest : public ::testing::Test {
 protected:
  // The recorders write through a static pointer, so it must point at this fixture's journal
  // before a recorder gets its first message.
  UIControllerTest() { StartupRecorder::journal = &journal; }
  // This body runs before the members are destroyed, so recorders torn down with h no longer reach
  // the journal.
  ~UIControllerTest() override { StartupRecorder::journal = nullptr; }

  void Boot(HarnessOptions options = {}) {
    // Without this, the new harness would be built while the old one still lives, because the
    // assignment destroys the old object last.
    h.reset();  // one game at a time: the state is class-wide
    h = std::make_unique<GameHarness>(std::move(options));
    ASSERT_TRUE(h->LoadScene());
    // The recorders go on after the load and before the first frame. Find's result is used
    // unchecked, so each path must exist in the scene.
    for (const char* path : {"PanelWall", "RoomController", kTitle, "GameController", "ItemController",
                             "ApplicationController"}) {
      h->Find(path)->AddComponent<StartupRecorder>();
    }
    h->Frames(1);
    h->Frames(2);  // the consent service's two answers, then the check's
    // Start-up sends messages of its own; dropping them lets the tests compare the whole journal
    // instead of searching it.
    journal.clear();
    ASSERT_TRUE(h->Errors().empty()) << h->Errors().front();
  }

  void Show(const char* path, bool on) { h->Find(path)->SetActive(on); }

  std::vector<std::string> journal;
  std::unique_ptr<GameHarness> h;
};

TEST_F(UIControllerTest, StartUpShowsTheTitle) {
  // Boot is not used here because it runs frames: the wrong state below has to be in place after
  // the load and before the first frame.
  h = std::make_unique<GameHarness>();
  ASSERT_TRUE(h->LoadScene());
  Show(kDark, true);
  Show(kGame, true);
  App::nowScreenNo = 120;
  h->Frames(1);
  for (const char* shown : {kTitle, "CanvasUI/TitleUIObj/TitleUIStaticCanvas",
                            "CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj",
                            "CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleMenuButtonObj"}) {
    EXPECT_TRUE(h->IsShown(shown)) << shown;
  }
  for (const char* hidden : {kGame, kClear, kDark}) EXPECT_FALSE(h->IsShown(hidden)) << hidden;
  EXPECT_EQ(h->screenNo(), 0);
  // The title view: camera row 1 of the camera table, far clip 1000.
  const engine::Object* camera = h->FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0, 3, -12));
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->farClipPlane(), 1000.0f);
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->fieldOfView(), 50.0f);
}

TEST_F(UIControllerTest, NewGameAndContinueEnterTheGameView) {
  for (const char* start : {"StartNewGame", "StartLoadGame"}) {
    SCOPED_TRACE(start);
    Boot();
    // Each of the three layers starts in the opposite of the state expected later, so a controller
    // that left them alone would fail.
    Show("CanvasUI/GameUIObj/GameUICanvas/MenuObj/LockImageObj", true);
    Show("CanvasUI/GameUIObj/GameUICinemaCanvas", true);
    Show("CanvasUI/GameUIObj/GameUICanvas", false);
    App::shikakePass["q47_lock"] = "12";
    // Zeroed after start-up, so that the single write expected below belongs to the entry into the
    // game view.
    h->memoryStore()->ResetCounters();

    ASSERT_TRUE(h->Send("UIController", start));
    // The full list is compared, so an extra, missing or reordered message fails the test.
    EXPECT_EQ(journal, (std::vector<std::string>{"ApplicationController: NoSaveGameDataInit", "RoomController: SetRoom",
                                                 "ItemController: InitItemProc", "GameController: GameStart"}));
    EXPECT_EQ(App::onNewGame, std::string(start) == "StartNewGame");
    EXPECT_TRUE(App::shikakePass.empty());
    EXPECT_TRUE(h->IsShown(kGame));
    EXPECT_FALSE(h->IsShown(kTitle));
    EXPECT_FALSE(h->IsShown(kClear));
    for (const char* shown : {"CanvasUI/GameUIObj/GameUICanvas", "CanvasUI/GameUIObj/GameUICanvas/MenuObj",
                              "CanvasUI/GameUIObj/GameScreenShotCanvas"}) {
      EXPECT_TRUE(h->IsShown(shown)) << shown;
    }
    EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas/MenuObj/LockImageObj"));
    EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUICinemaCanvas"));
    EXPECT_EQ(h->memoryStore()->writes(), 1) << "entering the view saves only the item states";
    EXPECT_TRUE(h->memoryStore()->GetString("ItemInfo").has_value());
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
    h.reset();
  }
}

TEST_F(UIControllerTest, ContinueHandsTheLoadedProgressToGameStart) {
  // The last session closed with item 5 open in its close-up board.
  HarnessOptions o;
  // Each character of ItemInfo is the state of the item with that index: in 011105 items 1, 2 and
  // 3 have state 1 and item 5 has state 5. EventInfo 1111 sets events 0 to 3, which is why event 3
  // is expected below and event 4 is not.
  o.store = SavedStore({{"SaveGameOn", 1}, {"EventInfo", "1111"}, {"ItemInfo", "011105"}, {"Item1", 1}, {"Item2", 5}});
  Boot(std::move(o));
  ASSERT_EQ(App::saveGameOn, Const::SaveGame::DATA_ARI);
  ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "GameController: GameStart");
  // Play starts from the loaded progress, with the zoomed item merely held again, saved at once.
  EXPECT_EQ(h->item(5), Const::ItemInfo::GET_ITEM);
  // Just the six characters given above are compared, since the saved string may cover more items.
  EXPECT_EQ(h->memoryStore()->GetString("ItemInfo").value_or("").substr(0, 6), "011101");
  EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
  EXPECT_EQ(h->item(1), Const::ItemInfo::GET_ITEM);
  // The table counts from 0, so the saved Item2 lands at index 1.
  EXPECT_EQ(App::itemTBL[1], 5);
  EXPECT_TRUE(h->event(3));
  EXPECT_FALSE(h->event(4));
}

TEST_F(UIControllerTest, ReturnToTheTitleStopsPlayAndKeepsTheSave) {
  Boot();
  // A second object with the same tag shows that StopMusic goes to both tagged objects and not
  // just to the first one found.
  engine::Object* second = h->world().CreateObject("SecondGameController");
  second->SetTag("GameController");
  second->AddComponent<StartupRecorder>();
  ASSERT_TRUE(h->Send("UIController", "StartNewGame"));
  App::SaveEventInfoProc(4);
  App::nowScreenNo = 300;
  Show(kDark, true);
  // Copied after event 4 is saved, so the comparison below fails if the return to the title adds,
  // changes or removes a stored value.
  const auto saved = h->memoryStore()->values();
  journal.clear();

  ASSERT_TRUE(h->Send("UIController", "DispTitleFromMenu"));
  EXPECT_EQ(journal, (std::vector<std::string>{"PanelWall: ClearScreen", "RoomController: SetTitleObject",
                                               "TitleUIObj: DispLineBanner", "GameController: StopMusic",
                                               "SecondGameController: StopMusic"}));
  EXPECT_EQ(h->screenNo(), 0);
  EXPECT_FALSE(h->IsShown(kDark));
  EXPECT_TRUE(h->IsShown(kTitle));
  EXPECT_FALSE(h->IsShown(kGame));
  EXPECT_EQ(h->memoryStore()->values(), saved);
  EXPECT_TRUE(h->event(4));

  // And back into the game, the same way as the first time.
  journal.clear();
  ASSERT_TRUE(h->Send("UIController", "StartLoadGame"));
  EXPECT_EQ(journal.back(), "GameController: GameStart");
  EXPECT_TRUE(h->IsShown(kGame));
}

}  // namespace
}  // namespace game
