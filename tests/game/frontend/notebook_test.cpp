// The screenshot notebook on the game's content with a data folder of its own: the capture band
// by aspect class and its window on the board, the pictures found at start, a capture read from a
// painted frame into its file, a write that fails, delete and capture again, deleting everything,
// the return, the camera button under the move lock, and the pictures after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/render/picture.hpp"
#include "engine/services/png.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/note_board.hpp"
#include "game/frontend/screen_shot_controller.hpp"
#include "tests/game/frontend/front_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Controller = ScreenShotController;
using engine::Color32;
using test::FrontTest;
using test::HarnessOptions;

constexpr const char* kCamera = "CanvasUI/GameUIObj/GameScreenShotCanvas/ScreenShotButton";
// Four pure colours, so a pixel read from the wrong strip cannot be mistaken for a neighbouring
// one.
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// A small picture of one colour, as PNG bytes.
std::string PngOf(Color32 colour, int width = 6, int height = 4) {
  // Both results are dereferenced unchecked, so this is meant for sizes and colours that are known
  // to encode.
  return *engine::EncodePng(*engine::Picture::Make(width, height, engine::PixelFormat::RGB8, colour));
}

class NotebookTest : public FrontTest {
 protected:
  // The data folder belongs to the test, so pictures can be placed there before a start and found
  // there again after one.
  HarnessOptions Options(int width = 270, int height = 480) {
    HarnessOptions o = Device(width, height);
    o.dataDir = dir.path();
    return o;
  }
  // From the title into the game view (screen 100).
  void Play(HarnessOptions options) {
    Boot(std::move(options));
    ASSERT_TRUE(h->Tap(std::string(test::kDynamic) + "/TitleButtonObj/StartButton").fired);
    h->Advance(0.25);
    ASSERT_EQ(h->screenNo(), 100);
    ASSERT_FALSE(App::onMoveLock);
  }
  // The controller is looked up on every call, because each Boot brings a new engine and a kept
  // pointer would dangle after it.
  Controller& controller() { return *h->FindWithTag("ScreenShotController")->GetComponent<Controller>(); }
  // The camera button's board, after its first frame.
  engine::Object* OpenNotebook() {
    // The result is null when no board is open; the tests that need the board assert on it.
    EXPECT_TRUE(h->Tap(kCamera).fired);
    h->Frames(1);
    return controller().m_NoteBoardObj.get();
  }
  std::string In(const std::string& child) const { return board + "/" + child; }
  std::string Slot(int k, const char* child) const {
    return In("ThumbnailButton" + std::to_string(k) + "/" + child);
  }
  // "P" for a picture, "-" for the camera icon, per slot.
  std::string Thumbnails() const {
    // A slot shows either its picture or the camera icon. Both or neither gives "?", which no
    // expected string contains.
    std::string out;
    for (int k = 1; k <= 4; ++k) {
      const bool picture = Shown(Slot(k, "ThumbnailImage")), icon = Shown(Slot(k, "CameraImage"));
      out += picture && !icon ? "P" : icon && !picture ? "-" : "?";
    }
    return out;
  }
  // "capture" or "photo", from the six elements of the frame.
  std::string Frame() const {
    // All six elements must agree with one of the two states. Anything in between reads as
    // "mixed", for example during a capture, when the return button is hidden.
    const bool capture = !Shown(In("PhotoFrameImage")) && Shown(In("PhotoFrameWakuImage")) &&
                         !Shown(In("CaptureImage")) && Shown(In("CaptureButton")) && Shown(In("ReturnButton")) &&
                         !Shown(In("DeleteButton"));
    const bool photo = Shown(In("PhotoFrameImage")) && !Shown(In("PhotoFrameWakuImage")) && Shown(In("CaptureImage")) &&
                       !Shown(In("CaptureButton")) && Shown(In("ReturnButton")) && Shown(In("DeleteButton"));
    return capture ? "capture" : photo ? "photo" : "mixed";
  }
  // Returns the one slot, counted from 1, whose frame has the selected colour, or -1 if none or
  // several have it. Every other frame must have exactly the normal colour.
  int Selected() const {
    int selected = -1, count = 0;
    for (int k = 1; k <= 4; ++k) {
      const auto c = h->Find(Slot(k, "FrameImage"))->GetComponent<engine::Image>()->color32();
      if (c == NoteBoard::CONST_SELECT_COLOR) {
        selected = k;
        ++count;
      } else {
        EXPECT_EQ(c, NoteBoard::CONST_NOMAL_COLOR) << k;
      }
    }
    return count == 1 ? selected : -1;
  }
  // Both picture getters return the shared pointer and not the pixels, so comparing their results
  // proves that two places show the same picture object and not merely equal ones.
  engine::PicturePtr CaptureImage() const {
    return h->Find(In("CaptureImage"))->GetComponent<engine::RawImage>()->texture().picture;
  }
  engine::PicturePtr ThumbnailPicture(int k) const {
    return h->Find(Slot(k, "ThumbnailImage"))->GetComponent<engine::Image>()->sprite().picture;
  }
  // The 0.2 s covers the whole capture, from the flash to the written file and the updated slot.
  void Capture() {
    ASSERT_TRUE(h->Tap(In("CaptureButton")).fired);
    h->Advance(0.2);
  }
  // A full-width canvas between the game view and the UI, in screen pixels: rows from the bottom
  // [0, a) blue, [a, b) red, [b, c) green, [c, top) white.
  void Paint(int a, int b, int c) {
    // The strips fill the full width and reach up to the screen's top edge, so every pixel a
    // capture could read has a known colour.
    const int w = h->engine().device().screenWidth, top = h->engine().device().screenHeight;
    // Each strip is anchored to the lower left corner and sized directly. With the canvas at
    // constant pixel size and scale 1, its units are screen pixels.
    const auto strip = [w](const char* name, int y0, int y1, Color32 colour) {
      return engine::Json{{"name", name},
                          {"rect",
                           {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                            {"anchoredPosition", {0, y0}}, {"sizeDelta", {w, y1 - y0}}}},
                          {"components", {{{"type", "Image"}, {"m_Color", {colour.r, colour.g, colour.b, 255}}}}}};
    };
    const engine::Json doc = {
        {"name", "Paint"},
        {"components",
         {{{"type", "Canvas"}, {"m_SortingOrder", 5}},
          {{"type", "CanvasScaler"}, {"m_Mode", "ConstantPixelSize"}, {"m_ScaleFactor", 1}}}},
        {"children",
         {strip("Blue", 0, a, kBlue), strip("Red", a, b, kRed), strip("Green", b, c, kGreen),
          strip("White", c, top, kWhite)}}};
    // The canvas is built in the running world, so Paint has to come after Play and be repeated
    // after every new start.
    ASSERT_NE(h->engine().content().InstantiateJson(h->world(), doc, "paint"), nullptr);
  }
  std::filesystem::path File(int k) const { return dir.path() / ("ss" + std::to_string(k) + ".png"); }

  // The folder belongs to the fixture and not to the engine, so its files survive h.reset().
  test_support::TempDir dir;
  // This name holds only for the default 270x480 screen. Other aspect classes open boards such as
  // NoteBoard34, so the helpers built on this path do not work for them.
  std::string board = "CanvasUI/PanelCanvas/NoteBoard";
};

TEST_F(NotebookTest, CaptureBandFollowsTheAspectClass) {
  // In the 9:16 class the band is measured on the 16:9 height C, centred on the screen: for
  // 1080x2400, C is 1920, D is (2400 - 1920) / 2 = 240, and the lower edge is 0.3 * 1920 + 240 =
  // 816. In the other classes the edge is a share of the real height, as 0.28 * 2340 = 655.2.
  const struct {
    int width, height, flag, bandHeight;
    float rectY;
  } cases[] = {
      {1080, 1920, Controller::CONST_ASPECT_916, 1169, 576},  // C 1920, D 0
      {1080, 2400, Controller::CONST_ASPECT_916, 1169, 816},  // C 1920, D 240
      {1080, 2340, Controller::CONST_ASPECT_919, 1310, 655.2f},
      {1080, 2160, Controller::CONST_ASPECT_919, 1209, 604.8f},
      {1536, 2048, Controller::CONST_ASPECT_34, 1249, 593.92f},
      {1000, 1436, Controller::CONST_ASPECT_34, 875, 416.44f},
      {1080, 1620, Controller::CONST_ASPECT_23, 988, 469.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Controller::Band band = Controller::CaptureBand(c.width, c.height);
    EXPECT_EQ(band.aspectSizeFlag, c.flag);
    // The cast drops the fraction, as the capture does when it turns the band into whole rows.
    EXPECT_EQ(static_cast<int>(band.height), c.bandHeight);
    EXPECT_NEAR(band.rectY, c.rectY, 1e-3);
  }
  // The read uses the whole part of the lower edge: 655.2 reads from row 655.
  Boot(Options(1080, 2340));
  EXPECT_EQ(controller().CaptureRect(), (engine::PixelRect{0, 655, 1080, 1310}));
  EXPECT_TRUE(h->LogContains("thumbnailInfo = 0 0 0 0"));
}

TEST_F(NotebookTest, BandReachingAboveTheTopIsLoweredAndStaysLowered) {
  Boot(Options(1080, 1700));  // other class, shorter than 16:9: 1169 high from 576
  // From 576 the band would end at 576 + 1169 = 1745, above the 1700 rows of the screen. It is
  // therefore lowered to 1700 - 1 - 1169 = 530.
  EXPECT_EQ(controller().CaptureRect(), (engine::PixelRect{0, 530, 1080, 1169})) << "ends one pixel below the top";
  EXPECT_FLOAT_EQ(controller().m_RectY, 530);
  // Asking again must give the same rectangle: the lowered edge is kept in m_RectY, and from there
  // the band fits, so it is not lowered a second time.
  EXPECT_EQ(controller().CaptureRect(), (engine::PixelRect{0, 530, 1080, 1169}));
  // A band taller than the screen is held to it.
  Boot(Options(1080, 1000));
  EXPECT_EQ(controller().CaptureRect(), (engine::PixelRect{0, 0, 1080, 1000}));
}

TEST_F(NotebookTest, WindowLiesOverTheCaptureBand) {
  // The names are in the order of kAspects, one for each entry, and are stepped through with `i`;
  // a change to that list needs the same change here.
  const char* variants[] = {"NoteBoard34", "NoteBoard34", "NoteBoard23", "NoteBoard919", "NoteBoard919", "NoteBoard"};
  int i = 0;
  for (const auto& a : test::kAspects) {
    SCOPED_TRACE(a.name);
    Play(Device(a.width, a.height));
    engine::Object* open = OpenNotebook();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->name(), variants[i++]);
    // The window is drawn by the UI layout while the band is computed from the screen size. This
    // test ties the two together, so that the player captures what the window shows.
    const Controller::Band band = Controller::CaptureBand(a.width, a.height);
    for (const char* window : {"PhotoFrameWakuImage", "CaptureImage"}) {
      const auto rect = h->engine().ui().ScreenRectOf(*open->Find(window));
      ASSERT_TRUE(rect) << window;
      EXPECT_NEAR(rect->x, 0, 1.0) << window;
      EXPECT_NEAR(rect->width, a.width, 1.0) << window;
      // The window and the fractional band come from separate calculations, so their edges may
      // differ by up to a pixel and a half.
      EXPECT_NEAR(rect->y, band.rectY, 1.5) << window;
      EXPECT_NEAR(rect->height, band.height, 1.5) << window;
    }
  }
}

TEST_F(NotebookTest, PicturesFoundAtStartFillTheirSlots) {
  // The slot selected on opening is the first empty one: 1 when ss2 and ss4 exist, and 2 when only
  // ss1 can be read. With all four filled it is slot 1, shown as a photo.
  const struct {
    const char* name;
    std::vector<int> files;  // slots with a picture file
    std::vector<int> corrupt;
    const char* states;
    const char* thumbnails;
    int selected;
    const char* frame;
  } cases[] = {
      {"none", {}, {}, "0 0 0 0", "----", 1, "capture"},
      {"ss2 and ss4", {2, 4}, {}, "0 1 0 1", "-P-P", 1, "capture"},
      {"all four", {1, 2, 3, 4}, {}, "1 1 1 1", "PPPP", 1, "photo"},
      {"one corrupt", {1}, {3}, "1 0 0 0", "P---", 2, "capture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so it is emptied first. The new files must be there before Play,
    // because the pictures are read at start.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    // The red value tells the slots apart: 60, 120, 180 and 240, all within a byte. It is checked
    // again below, so a picture loaded into the wrong slot is noticed.
    for (int k : c.files) test_support::WriteFile(File(k), PngOf(Color32{static_cast<std::uint8_t>(60 * k), 0, 0, 255}));
    for (int k : c.corrupt) test_support::WriteFile(File(k), "not a picture");
    Play(Options());
    EXPECT_TRUE(h->LogContains(std::string("thumbnailInfo = ") + c.states)) << h->log().Text();
    // The log shows the states taken from the files, while the stored string keeps its zeros until
    // a capture or a deletion writes it.
    EXPECT_EQ(h->store().GetString("ThumbnailInfo"), "0000") << "the states found are not written";
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(h->LogContains("file path = " + File(k).string())) << k;
    for (int k : c.corrupt) {
      EXPECT_EQ(h->LogLines("ss" + std::to_string(k) + ".png holds no picture").size(), 1u);
      EXPECT_TRUE(std::filesystem::exists(File(k))) << "kept until a capture replaces it";
    }
    ASSERT_NE(OpenNotebook(), nullptr);
    EXPECT_EQ(Thumbnails(), c.thumbnails);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Frame(), c.frame);
    for (int k : c.files) {
      ASSERT_TRUE(ThumbnailPicture(k)) << k;
      EXPECT_EQ(ThumbnailPicture(k)->At(0, 0).r, 60 * k);
    }
    if (std::string(c.frame) == "photo") {
      // The large image uses the very picture object of slot 1, not a second copy of it.
      EXPECT_EQ(CaptureImage(), ThumbnailPicture(1));
    }
  }
}

TEST_F(NotebookTest, CaptureReadsTheBandIntoItsFile) {
  Play(Options());  // 270 x 480: the band is 292 high from row 144
  // The red and green strips fill exactly the band's rows, 144 to 435, with blue below and white
  // above. A capture that is off by one row picks up a foreign colour at its edge.
  Paint(144, 290, 436);
  ASSERT_NE(OpenNotebook(), nullptr);
  EXPECT_FALSE(Shown("CanvasUI/GameUIObj/GameUICanvas"));
  EXPECT_TRUE(App::onMoveLock);
  h->memoryStore()->ResetCounters();
  // The sound is switched off first, to show that the shutter does not depend on that setting.
  ASSERT_TRUE(h->Send("AudioMixerController", "MuteSoundVolume"));

  ASSERT_TRUE(h->Tap(In("CaptureButton")).fired);
  // No frame has passed since the tap, so the flash, the shutter and the hidden return button all
  // belong to the tap's own handling.
  EXPECT_TRUE(Shown(In("FlashImage")));
  const engine::SoundEvent* shutter = h->engine().audio().LastPlay();
  ASSERT_NE(shutter, nullptr);
  EXPECT_EQ(shutter->clip, "se_shutter");
  EXPECT_TRUE(shutter->heard()) << "at its own volume, sound off or not";
  EXPECT_EQ(Frame(), "mixed");
  EXPECT_FALSE(Shown(In("ReturnButton")));
  // The tap reaches the button, but the guard must drop it: further down, slot 1 is still the
  // selected one and the one that was filled.
  ASSERT_TRUE(h->Tap(In("ThumbnailButton2")).fired);  // ignored while the capture runs
  h->Advance(0.2);
  EXPECT_FALSE(Shown(In("FlashImage")));
  EXPECT_TRUE(h->LogContains("CaptureScreen width = 270, height = 292.342"));
  EXPECT_TRUE(h->LogContains("image_path = " + File(1).string()));

  const engine::PicturePtr picture = controller().GetCaptureScreenShot();
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 270);
  ASSERT_EQ(picture->height, 292);
  EXPECT_EQ(picture->format, engine::PixelFormat::RGB8);
  for (int row = 0; row < picture->height; ++row) {
    // The top row is screen row 435 from the bottom.
    const Color32 expected = 435 - row >= 290 ? kGreen : kRed;
    for (int x : {0, 135, 269}) ASSERT_EQ(picture->At(x, row), expected) << x << "," << row;
  }
  std::string error;
  const auto file = engine::ReadPng(File(1), &error);
  ASSERT_TRUE(file) << error;
  // Compared by content, since the file is decoded into a picture of its own.
  EXPECT_EQ(*file, *picture);

  EXPECT_EQ(h->store().GetString("ThumbnailInfo"), "1000");
  EXPECT_EQ(h->memoryStore()->saves(), 1);
  EXPECT_EQ(Controller::m_ThumbnailInfo[0], Controller::CONST_PIC_ARI);
  // The controller's list, the thumbnail and the large image must all hold the same picture object
  // as the capture.
  EXPECT_EQ(controller().GetLoadScreenShot()[0], picture);
  EXPECT_EQ(Thumbnails(), "P---");
  EXPECT_EQ(ThumbnailPicture(1), picture);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Frame(), "photo");
  EXPECT_EQ(CaptureImage(), picture);
  EXPECT_TRUE(Shown(In("ReturnButton")));

  // The guard is clear: the empty slot 2 shows the capture frame.
  ASSERT_TRUE(h->Tap(In("ThumbnailButton2")).fired);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Frame(), "capture");
  ASSERT_TRUE(h->Tap(In("ThumbnailButton1")).fired);
  EXPECT_EQ(Frame(), "photo");
}

TEST_F(NotebookTest, CaptureThatCannotBeSavedLeavesTheSlotEmpty) {
  // A folder with the file's name makes the write fail without any change to access rights, and it
  // must not be taken for a saved picture at start either.
  std::filesystem::create_directories(File(1));  // the file's name is taken by a folder
  Play(Options());
  EXPECT_EQ(Controller::m_ThumbnailInfo[0], Controller::CONST_PIC_NASHI) << "a folder is no picture file";
  ASSERT_NE(OpenNotebook(), nullptr);
  h->memoryStore()->ResetCounters();
  Capture();
  EXPECT_EQ(h->LogLines("could not be saved to " + File(1).string()).size(), 1u) << h->log().Text();
  EXPECT_EQ(Controller::m_ThumbnailInfo[0], Controller::CONST_PIC_NASHI);
  // The failed capture must leave the stored states alone; otherwise the slot would be marked as
  // filled without a file behind it.
  EXPECT_EQ(h->memoryStore()->writes(), 0);
  EXPECT_EQ(Thumbnails(), "----");
  EXPECT_EQ(Frame(), "capture");
  // The guard is clear: another try starts.
  ASSERT_TRUE(h->Tap(In("CaptureButton")).fired);
  EXPECT_TRUE(Shown(In("FlashImage")));
}

TEST_F(NotebookTest, DeleteThenCaptureReplacesTheFileAndThumbnail) {
  Play(Options());
  Paint(144, 290, 436);
  ASSERT_NE(OpenNotebook(), nullptr);
  Capture();
  const engine::PicturePtr first = controller().GetCaptureScreenShot();
  ASSERT_TRUE(first);

  // The checks that follow run without advancing time, so file, stored state and thumbnail must
  // all be gone within the tap.
  ASSERT_TRUE(h->Tap(In("DeleteButton")).fired);
  EXPECT_EQ(Frame(), "capture");
  EXPECT_EQ(Thumbnails(), "----");
  EXPECT_FALSE(std::filesystem::exists(File(1)));
  EXPECT_EQ(h->store().GetString("ThumbnailInfo"), "0000");
  EXPECT_EQ(Selected(), 1);

  // Repainting the red strip makes the second picture differ from the first, so an old picture
  // that is still shown or stored would be found out.
  h->Find("Paint/Red")->GetComponent<engine::Image>()->SetColor32(kBlue);
  Capture();
  const engine::PicturePtr second = controller().GetCaptureScreenShot();
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  // Row 291 is the lowest of the 292 rows, screen row 144, which was red in the first picture.
  EXPECT_EQ(second->At(0, 291), kBlue);
  EXPECT_EQ(*engine::ReadPng(File(1)), *second);
  EXPECT_EQ(ThumbnailPicture(1), second);
  EXPECT_EQ(h->store().GetString("ThumbnailInfo"), "1000");
}

TEST_F(NotebookTest, AllDeleteFileEmptiesEverySlot) {
  for (int k : {1, 3}) test_support::WriteFile(File(k), PngOf(kGreen));
  Play(Options());
  // Index 2 is slot 3, so this confirms that the second file was found at start before the
  // deletion is tested.
  ASSERT_EQ(Controller::m_ThumbnailInfo[2], Controller::CONST_PIC_ARI);
  h->memoryStore()->ResetCounters();
  ASSERT_TRUE(h->Send("ScreenShotController", "AllDeleteFile"));
  EXPECT_EQ(h->store().GetString("ThumbnailInfo"), "0000");
  EXPECT_EQ(h->memoryStore()->saves(), 1);
  // Slots 2 and 4 never had a file, so deleting everything must also cope with files that do not
  // exist.
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(std::filesystem::exists(File(k))) << k;
  EXPECT_TRUE(controller().GetLoadScreenShot()[2]) << "kept in memory, not shown";
  // The pictures are still in memory, so the empty slots seen here show that the board goes by the
  // states and not by the loaded pictures.
  ASSERT_NE(OpenNotebook(), nullptr);
  EXPECT_EQ(Thumbnails(), "----");
  EXPECT_EQ(Frame(), "capture");
}

TEST_F(NotebookTest, ReturnGivesBackTheMenuTheMoveButtonsAndTheBar) {
  Play(Options());
  const std::string left = "CanvasUI/GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/LeftButton";
  ASSERT_TRUE(Shown(left));
  ASSERT_NE(OpenNotebook(), nullptr);
  // Everything the return must give back is first seen to be gone. Otherwise the checks after it
  // would pass even if opening the board had hidden nothing.
  EXPECT_FALSE(Shown(left));
  EXPECT_FALSE(Shown(kCamera));
  EXPECT_FALSE(Shown("CanvasUI/GameUIObj/GameUICanvas/MenuObj/MenuButton"));
  EXPECT_TRUE(App::onMoveLock);
  ASSERT_TRUE(h->Tap(In("ReturnButton")).fired);
  h->Frames(1);
  EXPECT_EQ(controller().m_NoteBoardObj.get(), nullptr);
  EXPECT_FALSE(App::onMoveLock);
  EXPECT_TRUE(Shown(left));
  EXPECT_TRUE(Shown(kCamera));
  EXPECT_TRUE(Shown("CanvasUI/GameUIObj/GameUICanvas/MenuObj/MenuButton"));
  EXPECT_TRUE(Shown("CanvasUI/GameUIObj/GameUIItemCanvas/ItemObj"));
}

TEST_F(NotebookTest, CameraButtonDoesNothingUnderTheMoveLock) {
  Play(Options());
  const auto boards = [&] { return h->Find("CanvasUI/PanelCanvas")->childCount(); };
  // A camera move: the left button leads to a screen entered with one.
  ASSERT_TRUE(h->Tap("CanvasUI/GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/LeftButton").fired);
  // Two frames are enough for the move to have set the lock and too few for it to have finished.
  h->Frames(2);
  ASSERT_TRUE(App::onMoveLock);
  // The button accepts the tap, and the refusal comes in the handler, before the menu is hidden or
  // a board is made.
  EXPECT_TRUE(h->Tap(kCamera).fired);
  h->Frames(1);
  EXPECT_EQ(boards(), 0u);
  EXPECT_TRUE(Shown(kCamera)) << "the menu stays";
  h->Advance(1);
  ASSERT_FALSE(App::onMoveLock) << "the move's end clears it";

  // A solved unit's wait holds the lock the same way.
  App::onMoveLock = true;
  EXPECT_TRUE(h->Tap(kCamera).fired);
  h->Frames(1);
  EXPECT_EQ(boards(), 0u);
  // The lock belongs to whatever set it, so a refused tap must neither clear it nor take it over.
  EXPECT_TRUE(App::onMoveLock) << "untouched";

  // With the board open, a second one is refused.
  App::onMoveLock = false;
  ASSERT_NE(OpenNotebook(), nullptr);
  // The camera button is hidden while the board is open, so the message is sent directly instead
  // of through a tap.
  ASSERT_TRUE(h->Send("ScreenShotController", "OnScreenShotButton"));
  h->Frames(1);
  EXPECT_EQ(boards(), 1u);
  EXPECT_TRUE(App::onMoveLock);
}

TEST_F(NotebookTest, PicturesOutliveARestart) {
  Play(Options());
  Paint(144, 290, 436);
  ASSERT_NE(OpenNotebook(), nullptr);
  Capture();
  // The pixels are copied, so the comparison after the restart does not rest on an object from the
  // first engine.
  const engine::Picture taken = *controller().GetCaptureScreenShot();
  // The first engine is destroyed before the second one starts, so the picture can reach the new
  // controller only through the file.
  h.reset();

  Play(Options());  // a new engine on the same data folder
  EXPECT_TRUE(h->LogContains("thumbnailInfo = 1 0 0 0"));
  ASSERT_TRUE(controller().GetLoadScreenShot()[0]);
  EXPECT_EQ(*controller().GetLoadScreenShot()[0], taken);
  ASSERT_NE(OpenNotebook(), nullptr);
  EXPECT_EQ(Thumbnails(), "P---");
  // Slot 1 is filled again from its file, so the board opens on slot 2, the first empty one, ready
  // for a capture.
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Frame(), "capture");
}

}  // namespace
}  // namespace game
