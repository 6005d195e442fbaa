// The UI hub in play: the lock icon's three states, cinema mode keeping taps off the screen, the
// boards it opens, hiding the screen's units under a close-up board, the game-clear sequence, and
// the canvas fitting by aspect class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/render/picture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/core/records.hpp"
#include "game/ui/canvas_fit.hpp"
#include "game/ui/lock_image_obj.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::HarnessOptions;
using test::PlayTest;

// Drives the UI controller by messages in a running game and checks what is shown, heard, stored
// and open to taps. The hub tests start a game through PlayTest, send a message, then read the
// objects, the journal, the sound log or the store. The board test first patches the scene
// document so that the controller has board templates, whose probe keeps the item data it
// receives. The clear sequence is stepped by exact frame counts at 60 frames a second. The canvas
// test needs no game and builds a bare engine.
constexpr const char* kLock = "CanvasUI/GameUIObj/GameUICanvas/MenuObj/LockImageObj";
constexpr const char* kCinema = "CanvasUI/GameUIObj/GameUICinemaCanvas";
constexpr const char* kFlash = "CanvasUI/FadeUICanvas/EscapeFlashImage";

// A close-up board: keeps what "DispItem" brought.
class ItemBoardProbe : public engine::Behaviour {
 public:
  // Messages are delivered by registered name, so DispItem reaches the probe through this entry.
  static void Describe(engine::TypeInfo<ItemBoardProbe>& t) { t.Message("DispItem", &ItemBoardProbe::DispItem); }
  void DispItem(const ZoomItemInfo& info) { got.push_back(info); }
  // A list rather than the last value, so that a board told twice is noticed.
  std::vector<ZoomItemInfo> got;
};

// Edits the scene document to give the controller its board templates. No sound board is set, and
// BoardsOpenUnderTheirLayers relies on that for its logged case.
void UseBoards(engine::Json& doc) {
  for (auto& root : doc["roots"]) {
    if (root["name"] != "UIController") continue;
    // The fields go into the object's first component, so the controller component must stay first
    // in the scene's list.
    auto& c = root["components"][0];
    c["m_MenuBoardPrefab"] = {{"template", "Board/MenuBoard"}};
    c["m_HintBoardPrefab"] = {{"template", "Board/HintBoard"}};
    c["m_AnswerBoardPrefab"] = {{"template", "Board/AnswerBoard"}};
    c["m_ZoomItemCameraBoardPrefab"] = {{"template", "Board/ZoomItemBoard"}};
    c["m_ZoomItemUtsuwaCameraBoardPrefab"] = {{"template", "Board/ZoomUtsuwaBoard"}};
    c["m_ZoomItemPachinkoCameraBoardPrefab"] = {{"template", "Board/ZoomPachinkoBoard"}};
  }
}

class UIHubTest : public PlayTest {
 protected:
  void PlayWithBoards() {
    // The tests never add the probe to a board themselves: the templates bring it, so its type has
    // to be registered under its name.
    Play({}, UseBoards, [](test::GameHarness& g) { g.engine().registry().Add<ItemBoardProbe>("ItemBoardProbe"); });
  }
  std::vector<std::string> ChildNames(const char* path) const {
    std::vector<std::string> names;
    // The path must exist, as the result is used without a null check. Names come back in child
    // order.
    const engine::Object* o = h->Find(path);
    for (std::size_t i = 0; i < o->childCount(); ++i) names.push_back(o->child(i)->name());
    return names;
  }
  engine::Image* image(const std::string& path) const { return h->Find(path)->GetComponent<engine::Image>(); }
};

TEST_F(UIHubTest, LockIconIsHiddenClosedOrOpen) {
  Play();
  auto* lock = h->Find(kLock)->GetComponent<LockImageObj>();
  // Empty pictures are enough, since the checks read just the sprite's name.
  const engine::PictureRef closed("lock", std::make_shared<engine::Picture>());
  const engine::PictureRef open("unlock", std::make_shared<engine::Picture>());
  lock->m_LockSprite = closed;
  lock->m_UnLockSprite = open;
  const auto sprite = [&] { return image(std::string(kLock) + "/Image")->sprite().name; };
  auto& audio = h->engine().audio();
  // A level below full shows that the unlock sound follows effectVolume and is not played at a
  // fixed volume.
  App::effectVolume = 0.4f;

  EXPECT_FALSE(h->IsShown(kLock));
  ASSERT_TRUE(h->Send("UIController", "DispLockImage", true));  // a unit's move end
  EXPECT_TRUE(h->IsShown(kLock));
  EXPECT_EQ(sprite(), "lock");
  ASSERT_TRUE(h->Send("UIController", "UnlockLockImage"));  // solved
  EXPECT_EQ(sprite(), "unlock");
  // Checked first because the next lines dereference the result, which is null if nothing was
  // played.
  ASSERT_NE(audio.LastPlay(), nullptr);
  EXPECT_EQ(audio.LastPlay()->clip, "se_unlock");
  EXPECT_FLOAT_EQ(audio.LastPlay()->volume, 0.4f);

  Enter(101);  // a switch hides it
  EXPECT_FALSE(h->IsShown(kLock));
  // The icon was open before the switch, so this also shows that displaying it again puts it back
  // to closed.
  ASSERT_TRUE(h->Send("UIController", "DispLockImage", true));
  EXPECT_EQ(sprite(), "lock");

  // Opening a hidden icon shows it; with sound off, or the silent form, nothing is heard.
  for (const char* message : {"UnlockLockImage", "UnlockLockImageNoSound"}) {
    SCOPED_TRACE(message);
    // The two causes of silence are kept apart: the normal message is sent with sound off, and the
    // silent one with sound on, so that its silence cannot come from the setting.
    App::soundOn = std::string(message) == "UnlockLockImage" ? Const::Sound::SOUND_OFF : Const::Sound::SOUND_ON;
    // Hidden first, so that the unlock message itself has to bring the icon back.
    ASSERT_TRUE(h->Send("UIController", "DispLockImage", false));
    // The unlock sound played earlier would otherwise still be counted.
    audio.ClearSoundLog();
    ASSERT_TRUE(h->Send("UIController", message));
    EXPECT_TRUE(h->IsShown(kLock));
    EXPECT_EQ(sprite(), "unlock");
    EXPECT_EQ(audio.CountPlays("se_unlock"), 0);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(UIHubTest, CinemaModeKeepsTapsOffTheScreenUntilItEnds) {
  Play();
  Enter(180);  // a scripted scene with a hotspot back to 100
  EXPECT_TRUE(h->IsShown(kCinema));
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas"));
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameScreenShotCanvas"));
  EXPECT_TRUE(App::onMoveLock);
  // The tap is aimed at the hotspot but lands on the cinema canvas over it, so the canvas is the
  // target and nothing fires.
  const auto blocked = h->Tap("PanelWall/PanelWallCanvas/Screen180/Hotspot");
  EXPECT_FALSE(blocked.fired);
  ASSERT_NE(blocked.target.get(), nullptr);
  EXPECT_EQ(blocked.target->name(), "GameUICinemaCanvas");
  // A tap's screen change is read after a frame, as in the successful case below; checking at once
  // could miss one.
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 180);

  ASSERT_TRUE(h->Send("UIController", "EndCinema"));  // the script's end
  EXPECT_FALSE(h->IsShown(kCinema));
  EXPECT_TRUE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas/MenuObj"));
  EXPECT_FALSE(App::onMoveLock);
  EXPECT_TRUE(h->Tap("PanelWall/PanelWallCanvas/Screen180/Hotspot").fired);
  h->Frames(1);
  EXPECT_EQ(h->screenNo(), 100);

  // The lock-icon form keeps the menu row layer and hides only the row itself.
  ASSERT_TRUE(h->Send("UIController", "StartCinemaDispLockImage"));
  EXPECT_TRUE(h->IsShown(kCinema));
  // This reads the canvas's own switch, while IsShown also depends on the parents. Together with
  // the next check it shows that the row itself was turned off and not the layer around it.
  EXPECT_TRUE(h->Find("CanvasUI/GameUIObj/GameUICanvas")->activeSelf());
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas/MenuObj"));
  // The move buttons do not answer in this form either; the same tap fires once it has ended.
  EXPECT_FALSE(h->Tap(std::string(test::kMoveButtons) + "LeftButton").fired);
  ASSERT_TRUE(h->Send("UIController", "EndCinemaDispLockImage"));
  EXPECT_TRUE(h->Tap(std::string(test::kMoveButtons) + "LeftButton").fired);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(UIHubTest, BoardsOpenUnderTheirLayers) {
  PlayWithBoards();
  // The plain boards have no single-copy rule.
  ASSERT_TRUE(h->Send("UIController", "DispMenuBoard"));
  ASSERT_TRUE(h->Send("UIController", "DispMenuBoard"));
  EXPECT_EQ(ChildNames("CanvasUI/PanelCanvas"), (std::vector<std::string>{"MenuBoard", "MenuBoard"}));
  // The second board sits at its layer's origin like a first one would, with no offset for the
  // board already there.
  EXPECT_EQ(h->Find("CanvasUI/PanelCanvas")->child(1)->transform().localPosition(), glm::vec3(0));

  // One hint board; the answer board closes it first, and opens once.
  ASSERT_TRUE(h->Send("UIController", "DispHintBoard"));
  ASSERT_TRUE(h->Send("UIController", "DispHintBoard"));
  EXPECT_EQ(h->world().FindAllWithTag("HintBoard").size(), 1u);
  ASSERT_TRUE(h->Send("UIController", "DispAnswerBoard"));
  ASSERT_TRUE(h->Send("UIController", "DispAnswerBoard"));
  // Both boards were asked for twice, yet there is a single CloseProc: the repeated hint request
  // did not close the open board, and the repeated answer request did not send the close again.
  EXPECT_EQ(journal, (std::vector<std::string>{"HintBoard: CloseProc"}));
  EXPECT_EQ(h->world().FindAllWithTag("AnswerBoard").size(), 1u);

  // The close-up board by item; a new one replaces the old in the same step.
  const struct {
    int item;
    const char* board;
  } zooms[] = {{22, "ZoomPachinkoBoard"}, {11, "ZoomUtsuwaBoard"}, {5, "ZoomItemBoard"}};
  for (const auto& z : zooms) {
    SCOPED_TRACE(z.item);
    // Switched on again in each round, so that each of the three boards has to turn it off.
    h->Find("RoomController/ItemCameraGrp")->SetActive(true);
    ASSERT_TRUE(h->Send("UIController", "DispZoomItemBoard", ZoomItemInfo(z.item, 2)));
    EXPECT_FALSE(h->Find("RoomController/ItemCameraGrp")->activeSelf());
    const auto boards = h->world().FindAllWithTag("ZoomItemBoard");
    int live = 0;
    // A replaced board can still be found by its tag until a frame has run, marked as being
    // destroyed. From the second round on the list may therefore hold two boards, and just the
    // live one is counted.
    for (engine::Object* b : boards) live += b->destroying() ? 0 : 1;
    EXPECT_EQ(live, 1);
    // The newest board is expected last in the list, behind one that is still being destroyed.
    engine::Object* board = boards.back();
    EXPECT_EQ(board->name(), z.board);
    EXPECT_EQ(board->parent(), h->Find("CanvasUI/ItemCanvas"));
    const auto& got = board->GetComponent<ItemBoardProbe>()->got;
    // The board must be told exactly once, with both values intact: the first round brings itemNo
    // 22 and zoomType 2.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].itemNo, z.item);
    EXPECT_EQ(got[0].zoomType, 2);
    // One frame completes the destruction, after which the tag finds a single board.
    h->Frames(1);
    EXPECT_EQ(h->world().FindAllWithTag("ZoomItemBoard").size(), 1u);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();

  // A board whose template the scene does not set is logged; play goes on.
  ASSERT_TRUE(h->Send("UIController", "DispSoundBoard"));
  EXPECT_TRUE(h->LogContains("no sound board template is set"));
  Enter(101);
  EXPECT_EQ(h->screenNo(), 101);
}

TEST_F(UIHubTest, CloseUpBoardHidesOnlyTheScreensDirectUnits) {
  Play();
  Enter(121);
  Enter(120);  // from 121: arrives at once; units "Unit" (with "Unit/Deep") and "Deco"
  const std::string screen = "PanelWall/PanelWallCanvas/Screen120/";
  ASSERT_TRUE(h->Send("UIController", "UnDispMenuButtonForZoomBoard"));
  EXPECT_FALSE(h->IsShown(screen + "Unit"));
  EXPECT_FALSE(h->IsShown(screen + "Deco"));
  // Turning Unit off already hides Deep, so IsShown could not tell whether Deep was switched off
  // as well. Its own flag can, and it must still be on.
  EXPECT_TRUE(h->Find(screen + "Unit/Deep")->activeSelf());
  EXPECT_TRUE(h->IsShown(screen + "Other"));
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUIMoveButtonCanvas"));
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas"));
  ASSERT_TRUE(h->Send("UIController", "DispMenuButtonForZoomBoard"));
  for (const char* shown : {"Unit", "Deco", "Unit/Deep", "Other"}) EXPECT_TRUE(h->IsShown(screen + shown)) << shown;
  EXPECT_TRUE(h->IsShown("CanvasUI/GameUIObj/GameUIMoveButtonCanvas"));
  EXPECT_TRUE(h->IsShown("CanvasUI/GameUIObj/GameUICanvas"));
}

TEST_F(UIHubTest, GameClearWhitesOutShowsTheClearLayerAndFadesBack) {
  const struct {
    int width, height;
    engine::SystemLanguage language;
    // Height and square size of the congratulation image, which vary with the screen's shape: 73
    // and 700 at 1080x1920, 41 and 800 at 3:4, 95 and 680 on the tall screen.
    float congratsY, congratsSize;
    bool japanese;
  } cases[] = {
      {1080, 1920, engine::SystemLanguage::English, 73, 700, false},
      {1536, 2048, engine::SystemLanguage::Japanese, 41, 800, true},  // 3:4
      {1080, 2340, engine::SystemLanguage::French, 95, 680, false},   // 9:19
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Screen size and language belong to the device a game is started on, so each case starts a
    // new game.
    HarnessOptions o;
    o.device.screenWidth = c.width;
    o.device.screenHeight = c.height;
    o.device.systemLanguage = c.language;
    Play(std::move(o));
    for (const char* path : {"GameController", "RoomController", "CanvasUI/ClearUIObj"}) {
      // Each Play brings new objects, so the probes that write their messages to the journal are
      // added again for each case.
      h->Find(path)->AddComponent<test::Probe>();
    }
    // Taken after Play, since the image belongs to this case's game and must not be used beyond
    // it.
    engine::Image* flash = image(kFlash);
    const auto alpha = [&] { return flash->color().a; };

    ASSERT_TRUE(h->Send("UIController", "DispGameClear"));
    EXPECT_TRUE(h->event(0));
    // Event 0 is set and saved before the sequence has run a single frame, so ending the game
    // part-way would not lose the clear.
    EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"GameController: MoveGameClear"}));
    // At 60 frames a second the wait is 30 frames. After 29 it is one frame short, and the next
    // frame starts the white-out with alpha still at 0.
    h->Frames(29);  // the last view for 0.5 s
    EXPECT_FLOAT_EQ(alpha(), 0);
    h->Frames(1);  // the white-out starts: 2.5 s
    EXPECT_TRUE(h->IsShown(kFlash));
    EXPECT_FLOAT_EQ(alpha(), 0);
    // The white-out's 2.5 s are 150 frames, so after 149 alpha is just under 1. The old screen
    // must still be there, or the swap would show through.
    h->Frames(149);
    EXPECT_GT(alpha(), 0.9f);
    EXPECT_LT(alpha(), 1);
    EXPECT_EQ(screenObjects(), (std::vector<std::string>{"Screen100"}));
    EXPECT_FALSE(h->IsShown("CanvasUI/ClearUIObj"));

    h->Frames(1);  // full white: the clear layer behind it
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(screenObjects().empty());
    EXPECT_TRUE(h->IsShown("CanvasUI/ClearUIObj"));
    EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj"));
    EXPECT_FALSE(h->IsShown("CanvasUI/TitleUIObj"));
    // The swap adds two messages in a fixed order: the clear layer is set up first, then the room.
    EXPECT_EQ(journal, (std::vector<std::string>{"GameController: MoveGameClear", "ClearUIObj: SetInitClearScreen",
                                                 "RoomController: SetClearObject"}));
    // The camera must be free of any parent here, so that its local position is also its position
    // in the world.
    EXPECT_EQ(cameraObject()->parent(), nullptr);
    EXPECT_EQ(cameraObject()->transform().localPosition(), glm::vec3(0, 8, -20));
    const engine::Object* congrats = h->Find("CanvasUI/ClearUIObj/ClearUICanvas/CongratsImage");
    EXPECT_EQ(congrats->transform().localPosition(), glm::vec3(0, c.congratsY, 0));
    EXPECT_EQ(congrats->GetComponent<engine::RectTransform>()->size(), glm::vec2(c.congratsSize));
    EXPECT_EQ(h->IsShown("CanvasUI/ClearUIObj/ClearUICanvas/ContinueImage_j"), c.japanese);
    EXPECT_EQ(h->Find("CanvasUI/ClearUIObj/ClearUICanvas/ContinueImage")->transform().localPosition(),
              glm::vec3(0, 78, 0));

    // The hold is 60 frames and ends as the fade begins, so alpha is still 1. The fade is 90
    // frames: after 89 a little is left, and the 90th ends it. The whole sequence takes 30 + 150 +
    // 60 + 90 = 330 frames, or 5.5 s.
    h->Frames(60);  // held white for 1 s, then a 1.5 s fade
    EXPECT_FLOAT_EQ(alpha(), 1);
    h->Frames(89);
    EXPECT_GT(alpha(), 0);
    EXPECT_TRUE(h->IsShown(kFlash));
    h->Frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0);
    // Alpha 0 is not enough: the flash and the canvas around it must also be switched off.
    EXPECT_FALSE(h->Find(kFlash)->activeSelf());
    EXPECT_FALSE(h->Find("CanvasUI/FadeUICanvas")->activeSelf());
    EXPECT_TRUE(h->IsShown("CanvasUI/ClearUIObj"));
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST(CanvasFitTest, ScalerModeFollowsTheAspectClass) {
  using Mode = engine::CanvasScaler::Mode;
  // A class takes in ratios near its own: 1080 / 2340 is about 0.462, while 9:19 is about 0.474.
  // The 1080x1920 screen falls under none of the classes named here and gets Expand.
  const struct {
    int width, height;
    Mode mode;
  } cases[] = {
      {1536, 2048, Mode::MatchHeight},  // 3:4
      {1080, 2160, Mode::MatchWidth},   // 1:2
      {1080, 2340, Mode::MatchWidth},   // 9:19
      {1640, 2360, Mode::MatchHeight},  // 41:59
      {640, 960, Mode::MatchHeight},    // 2:3
      {1080, 1920, Mode::Expand},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SetCanvasScale::ModeFor(c.width, c.height), c.mode) << c.width << "x" << c.height;
  }

  // On its object, when it starts; and the theme colour beside it.
  engine::EngineConfig config;
  // The size must be in the config before it is moved into the engine. It repeats the 9:19 row
  // above, so MatchWidth is expected.
  config.device.screenWidth = 1080;
  config.device.screenHeight = 2340;
  engine::Engine e(std::move(config));
  e.registry().Add<SetCanvasScale>("SetCanvasScale");
  e.registry().Add<SetThemeColor>("SetThemeColor");
  engine::Object* layer = e.world().CreateObject("Layer");
  auto* scaler = layer->AddComponent<engine::CanvasScaler>();
  layer->AddComponent<engine::Image>();
  // This component and the next act on their neighbours on the same object, one on the scaler's
  // mode and the other on the image's colour, so those two must be present when the first frame
  // starts them.
  layer->AddComponent<SetCanvasScale>();
  layer->AddComponent<SetThemeColor>();
  e.Frames(1);
  EXPECT_EQ(scaler->mode(), Mode::MatchWidth);
  EXPECT_EQ(layer->GetComponent<engine::Image>()->color32(), (engine::Color32{202, 171, 26, 255}));
}

}  // namespace
}  // namespace game
