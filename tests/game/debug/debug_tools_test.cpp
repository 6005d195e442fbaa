// The debug tools on the game's own content, in a debug build: the snapshot of the progress
// (save, restore, a missing or malformed snapshot), the switch that shows the hotspots' tap
// areas, the frame-rate and screen-number overlay, and the debug page the game registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/debug_pages.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/debug/debug_sheet_controller.hpp"
#include "game/debug/debug_ui_obj.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;
using test::HarnessOptions;
using Item = Const::ItemInfo;

constexpr const char* kMenu = "CanvasUI/PanelCanvas/MenuBoard";
// Ends in a slash so that TapDebug can append the bare button name.
constexpr const char* kDebugGroup = "CanvasUI/PanelCanvas/MenuBoard/GrpDebugButton/";
constexpr const char* kOverlay = "CanvasUI/DebugUI";

// The saved progress as the game holds it.
struct Progress {
  // One flag per event; the store holds them as a string with one '0' or '1' per event.
  std::array<bool, App::kEventCount> events;
  // One state number per item, stored as one digit each.
  std::array<int, App::kItemCount> items;
  // The item number in each slot, or kEmptySlot. Slots count from 0 here but from 1 in the store
  // keys, so bar[19] is stored under Item20.
  std::array<int, App::kSlotCount> bar;
  std::array<bool, App::kHintCount> hints;
  std::array<bool, App::kHintCount> answers;
  int bowl1, bowl2, ammunition;
  // The position of each key, stored as two digits, with 99 for EMPTY.
  std::array<int, App::kKeyCount> keys;

  // The values are matched to the fields by order alone. The int fields and the equally sized bool
  // arrays would still compile if swapped, so keep this list in step with the declarations.
  static Progress Now() {
    return {App::eventInfo, App::itemInfo, App::itemTBL,     App::hintInfo,     App::answerInfo,
            App::utsuwaItem1, App::utsuwaItem2, App::pachinkoTama, App::keyPos};
  }
  static Progress Empty() {
    // The braces zero every field. The bar and the keys then need their own empty marker, because
    // zero does not mean empty there: 0 is a real key position.
    Progress p{};
    p.bar.fill(App::kEmptySlot);
    p.keys.fill(Const::KeyPos::EMPTY);
    return p;
  }
  // Sets only the game's static state. The store keeps its old values until one of the game's save
  // calls runs.
  void Apply() const {
    App::eventInfo = events;
    App::itemInfo = items;
    App::itemTBL = bar;
    App::hintInfo = hints;
    App::answerInfo = answers;
    App::utsuwaItem1 = bowl1;
    App::utsuwaItem2 = bowl2;
    App::pachinkoTama = ammunition;
    App::keyPos = keys;
  }
  // Compares all fields, so a new one is checked automatically once Now and Apply also handle it.
  bool operator==(const Progress&) const = default;
};

// A real-time clock the test sets.
class ManualClock final : public engine::RealClock {
 public:
  // Keeps the pointer rather than the value, so the test moves time by writing to its own
  // variable. That variable must stay alive as long as the clock is read.
  explicit ManualClock(const double* now) : now_(now) {}
  double Seconds() const override { return *now_; }

 private:
  const double* now_;
};

// A saved store holding `entries`, each key with `prefix` before it.
std::unique_ptr<engine::MemoryStore> Stored(const std::vector<test::StoreEntry>& entries, const std::string& prefix) {
  // The prefix chooses which copy is filled: "" gives the live key Item1, "Save" gives the
  // snapshot key SaveItem1.
  auto store = std::make_unique<engine::MemoryStore>();
  for (const auto& [key, value] : entries) {
    // A value that is neither an int nor a string is not written.
    if (const int* i = std::get_if<int>(&value)) store->SetInt(prefix + key, *i);
    else if (const std::string* text = std::get_if<std::string>(&value)) store->SetString(prefix + key, *text);
  }
  // Saved here so that the game starts from stored values, not from writes still pending.
  store->Save();
  return store;
}

class DebugToolsTest : public ::testing::Test {
 protected:
  // The main scene after its first frame, in a debug build unless `debug` is off.
  void Boot(HarnessOptions options = {}, bool debug = true) {
    h.reset();  // one game at a time: the state is class-wide
    // Overrides whatever the caller put in the options; only the `debug` argument counts.
    options.device.isDebugBuild = debug;
    // The options are moved because they can own a store and a clock.
    h = std::make_unique<GameHarness>(std::move(options));
    ASSERT_TRUE(h->Boot());
  }
  // From the title's start button into the game (the overlay lies over the title).
  void Play() {
    ASSERT_TRUE(h->Tap("CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj/StartButton").fired);
    h->Advance(0.25);
    // Confirms that the start button has led to screen 100, which the tests take as their starting
    // point in the game.
    ASSERT_EQ(h->screenNo(), 100);
  }
  void OpenMenu() {
    ASSERT_TRUE(h->Tap("CanvasUI/GameUIObj/GameUICanvas/MenuObj/MenuButton").fired);
    // The menu is looked up one frame after the tap. It is left open for the caller, since the
    // debug buttons lie inside it.
    h->Frames(1);
    ASSERT_TRUE(h->IsShown(kMenu));
  }
  void TapDebug(const char* button) {
    ASSERT_TRUE(h->Tap(std::string(kDebugGroup) + button).fired) << button;
    h->Frames(1);
  }
  void GoTo(int screen) {
    // Sends the request straight to the wall instead of tapping a hotspot, so a test can jump
    // between screens that have no direct link.
    ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", screen));
    h->Advance(1);
    ASSERT_EQ(h->screenNo(), screen);
  }
  engine::Color32 ColorOf(const std::string& path) const {
    const engine::Object* o = h->Find(path);
    const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << path;
    // ASSERT cannot be used in a function that returns a value, so a missing image is reported
    // above and an unlikely colour is returned. The caller's comparison then fails too, without a
    // null pointer being read.
    return image ? image->color32() : engine::Color32{1, 2, 3, 4};
  }
  // An absent key gives an empty optional, which differs from every string, including an empty
  // one.
  std::optional<std::string> Str(const char* key) const { return h->store().GetString(key); }

  std::unique_ptr<GameHarness> h;
};

// ---- the snapshot ------------------------------------------------------------------------

TEST_F(DebugToolsTest, RestoreBringsBackTheSavedProgressAndKeepsTheSettings) {
  Boot();
  Play();
  Progress saved = Progress::Empty();
  // Covers index 1, one in the middle and the last of the 128 events, so that a shifted or
  // shortened string would show.
  saved.events[1] = saved.events[42] = saved.events[127] = true;
  saved.items[1] = Item::GET_ITEM;
  saved.items[7] = Item::DELETE_ITEM;
  saved.items[59] = Item::PUT_ITEM2;
  saved.bar[0] = 1;
  saved.bar[19] = 59;
  saved.hints[13] = true;
  saved.answers[13] = true;
  saved.bowl1 = 1;
  saved.bowl2 = 2;
  saved.ammunition = Const::PachinkoTama::FIRE;
  // Mixes a position of 0 with EMPTY to prove that the two stay apart when stored.
  saved.keys = {3, Const::KeyPos::EMPTY, 0, 9};
  saved.Apply();

  OpenMenu();
  // Counts from here on, so the figures below belong to the save button alone.
  h->memoryStore()->ResetCounters();
  TapDebug("DebugSaveButton");
  EXPECT_EQ(h->memoryStore()->saves(), 1);
  // No pending writes after the single save means that the whole snapshot was written before it.
  EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
  EXPECT_TRUE(h->IsShown(kMenu)) << "saving leaves the menu open";
  std::string events(128, '0');
  events[1] = events[42] = events[127] = '1';
  EXPECT_EQ(Str("SaveEventInfo"), events);
  // One digit per item: index 1 is '1', index 7 is '9', then 51 zeros and index 59 is '4', which
  // makes 60 characters.
  EXPECT_EQ(Str("SaveItemInfo"), "01000009" + std::string(51, '0') + "4");
  EXPECT_EQ(h->store().GetInt("SaveItem1"), 1);
  // Slot 2 was left empty and is stored as 99 instead of being left out.
  EXPECT_EQ(h->store().GetInt("SaveItem2"), 99);
  EXPECT_EQ(h->store().GetInt("SaveItem20"), 59);
  // Both bowls share one string, one digit each: 1 and 2 give "12".
  EXPECT_EQ(Str("SaveUtsuwaItem"), "12");
  EXPECT_EQ(h->store().GetInt("SavePachinkoTama"), 1);
  // Two digits per key: 3 is "03", EMPTY is "99", 0 is "00" and 9 is "09".
  EXPECT_EQ(Str("SaveKeyPos"), "03990009");
  EXPECT_FALSE(h->store().HasKey("EventInfo")) << "the save writes the snapshot only";

  // Play on: progress and settings change, and are saved.
  Progress later = saved;
  // Each kind of progress is changed except the second bowl. Event 42 is turned off as well as
  // event 2 on, so a restore that merely added to the current state would fail.
  later.events[2] = true;
  later.events[42] = false;
  later.items[1] = Item::SELECT_ITEM;
  later.bar[1] = 7;
  later.hints[20] = later.answers[20] = true;
  later.bowl1 = 0;
  later.ammunition = Const::PachinkoTama::ISHI;
  later.keys[1] = 4;
  later.Apply();
  // Writes some of the later progress to the live keys, so the restore has to replace stored
  // values as well as those in memory.
  App::SavePlayerPrefsEventInfo();
  App::SaveItemInfoProc();
  // The settings are changed both in memory and in the store, so a restore that touched either
  // copy would be noticed.
  App::soundOn = Const::Sound::SOUND_OFF;
  App::musicVolume = 0.25f;
  App::language = Const::Language::JAPANESE;
  h->store().SetInt("SoundOn", 0);
  h->store().SetFloat("MusicVolume", 0.25f);
  h->store().SetInt("Language", 1);
  h->store().Save();
  // This entry is not part of Progress; it serves to show that the restore clears the state of the
  // current run.
  App::shikakePass["q47_lock"] = "12";

  h->memoryStore()->ResetCounters();
  TapDebug("DebugLoadButton");
  // The restore writes the live keys back with one save and leaves nothing pending.
  EXPECT_EQ(h->memoryStore()->saves(), 1);
  EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
  EXPECT_TRUE(Progress::Now() == saved);
  EXPECT_EQ(Str("EventInfo"), events);
  // The live string must equal the snapshot's, since both copies use the same encoding and differ
  // only in key name.
  EXPECT_EQ(Str("ItemInfo"), *Str("SaveItemInfo"));
  EXPECT_EQ(h->store().GetInt("Item2"), 99);
  EXPECT_EQ(h->store().GetInt("Item20"), 59);
  EXPECT_EQ(Str("HintInfo"), *Str("SaveHintInfo"));
  EXPECT_EQ(Str("AnswerInfo"), *Str("SaveAnswerInfo"));
  EXPECT_EQ(Str("UtsuwaItem"), "12");
  EXPECT_EQ(h->store().GetInt("PachinkoTama"), 1);
  EXPECT_EQ(Str("KeyPos"), "03990009");
  // Settings and the saved-game flag stay as they are now.
  EXPECT_EQ(App::soundOn, Const::Sound::SOUND_OFF);
  EXPECT_FLOAT_EQ(App::musicVolume, 0.25f);
  EXPECT_EQ(App::language, Const::Language::JAPANESE);
  EXPECT_EQ(App::saveGameOn, 1);
  EXPECT_EQ(h->store().GetInt("SoundOn"), 0);
  EXPECT_EQ(h->store().GetInt("Language"), 1);
  EXPECT_EQ(h->store().GetInt("SaveGameOn"), 1);
  // The run's own state is cleared, the title is shown and the menu has closed.
  EXPECT_TRUE(App::shikakePass.empty());
  EXPECT_EQ(h->screenNo(), 0);
  EXPECT_TRUE(h->IsShown("CanvasUI/TitleUIObj"));
  // Find returns null, so the menu has been removed, not just hidden.
  EXPECT_EQ(h->Find(kMenu), nullptr);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();

  // Continuing plays the restored game; the snapshot is still there for the next restore.
  ASSERT_TRUE(h->Tap("CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj/LoadButton").fired);
  h->Advance(0.25);
  EXPECT_EQ(h->screenNo(), 100);
  // The restore reads the snapshot without using it up.
  EXPECT_EQ(Str("SaveEventInfo"), events);
}

// Each case boots twice with the same values, first under the live names and then under the
// snapshot names. Start-up's reading serves as the expected result, so the restore must apply the
// same repairs to bad values.
TEST_F(DebugToolsTest, RestoreReadsTheSnapshotAsStartUpReadsTheSavedGame) {
  using test::StoreEntry;
  const struct {
    const char* what;
    std::vector<StoreEntry> snapshot;  // under the snapshot's key names, without "Save"
  } cases[] = {
      {"no snapshot: an empty game", {}},
      {"malformed",
       {{"EventInfo", std::string("1x1")},
        {"ItemInfo", std::string("127a9")},  // 7 is no state, kept as read; "a" reads as no item
        {"Item1", 3},
        {"Item2", 3},    // the same item twice: the second slot is empty
        {"Item3", 200},  // no item
        {"Item4", std::string("5")},  // the wrong type reads as absent
        {"HintInfo", std::string()},
        {"AnswerInfo", std::string(200, '1')},
        {"UtsuwaItem", std::string("7")},
        {"PachinkoTama", 9},
        {"KeyPos", std::string("0a991207")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // What start-up makes of these values as the saved game.
    HarnessOptions asLive;
    // No prefix, so start-up takes the values for the saved game itself.
    asLive.store = Stored(c.snapshot, "");
    Boot(std::move(asLive));
    // A copy, because the next Boot replaces the game and its static state.
    const Progress loaded = Progress::Now();
    if (c.snapshot.empty()) {
      EXPECT_TRUE(loaded == Progress::Empty());
    }

    // The same values as the snapshot, restored over a game in progress.
    HarnessOptions o;
    // With the prefix the live keys are absent, so the values can reach the game only through the
    // restore.
    o.store = Stored(c.snapshot, "Save");
    Boot(std::move(o));
    Play();
    // Puts progress in place that differs from both snapshots, so a restore that did nothing, or
    // skipped these parts, would be caught.
    App::SaveEventInfoProc(5);
    App::itemTBL[0] = 8;
    App::keyPos[0] = 1;
    OpenMenu();
    TapDebug("DebugLoadButton");
    EXPECT_TRUE(Progress::Now() == loaded);
    // Written back whole, in the live encoding.
    EXPECT_EQ(Str("EventInfo")->size(), 128u);
    // Full length even from no snapshot or from the five characters "127a9": the missing items are
    // filled in.
    EXPECT_EQ(Str("ItemInfo")->size(), 60u);
    // "0a991207" splits into 0a, 99, 12 and 07. The first is not a number and 12 is out of range,
    // so both become 99; 99 is empty already and 07 is kept, giving "99999907".
    EXPECT_EQ(Str("KeyPos"), c.snapshot.empty() ? "99999999" : "99999907");
    EXPECT_EQ(h->store().GetInt("Item1"), c.snapshot.empty() ? 99 : 3);
    // Slot 1 already holds item 3, so the repeat in slot 2 is dropped and 99 is written.
    EXPECT_EQ(h->store().GetInt("Item2"), 99);
    if (!c.snapshot.empty()) {
      // The messages carry the snapshot's key names, which shows that they come from the restore
      // and not from start-up.
      EXPECT_TRUE(h->LogContains("stored SaveEventInfo is malformed"));
      EXPECT_TRUE(h->LogContains("stored SaveKeyPos 12 is out of range"));
    }
  }
}

// ---- hotspot areas -----------------------------------------------------------------------

TEST_F(DebugToolsTest, AreaSwitchTintsTheHotspotsOnShowAndThoseMadeLater) {
  // The three colours differ in alpha alone, so the checks turn on how visible the image is.
  constexpr engine::Color32 kClear{255, 255, 255, 0}, kTinted{255, 255, 255, 150}, kSeen{255, 255, 255, 40};
  const std::string screens = "PanelWall/PanelWallCanvas/";
  Boot();
  Play();
  GoTo(110);
  const std::string toRoom = screens + "Screen110/ScreenButton120";  // a go-to-screen hotspot on show
  EXPECT_EQ(ColorOf(toRoom), kClear);
  OpenMenu();
  TapDebug("DispButtonAreaButton");
  EXPECT_TRUE(App::m_OnDispButtonArea);
  // This hotspot was made before the switch was turned on, so it has to be recoloured in place.
  EXPECT_EQ(ColorOf(toRoom), kTinted);
  EXPECT_TRUE(h->IsShown(kMenu)) << "the switch leaves the menu open";
  ASSERT_TRUE(h->Tap(std::string(kMenu) + "/CloseButton").fired);
  // Gives the closing menu time to go before the wall is sent to another screen.
  h->Advance(0.25);

  // Made while the switch is on: a clear hotspot image is tinted, a picture that is meant to be
  // seen keeps its look.
  GoTo(265);
  EXPECT_EQ(ColorOf(screens + "Screen265/OpenDrawer1"), kTinted);
  EXPECT_EQ(ColorOf(screens + "Screen265/CloseDrawer1"), kSeen);
  GoTo(266);
  EXPECT_EQ(ColorOf(screens + "Screen266/ScreenButton267"), kTinted);
  EXPECT_EQ(ColorOf(screens + "Screen266/PushButton"), kTinted);
  // The picture inside the tinted button keeps its own opaque colour: the tint applies to the
  // hotspot's image and not to its children.
  EXPECT_EQ(ColorOf(screens + "Screen266/PushButton/Face"), (engine::Color32{200, 170, 60, 255}));
  EXPECT_EQ(ColorOf(screens + "Screen266/Keyhole"), kSeen);

  // Off again: the go-to-screen hotspot on show clears at once, the next screen is all clear.
  OpenMenu();
  TapDebug("DispButtonAreaButton");
  EXPECT_FALSE(App::m_OnDispButtonArea);
  EXPECT_EQ(ColorOf(screens + "Screen266/ScreenButton267"), kClear);
  // The switch leaves the menu open, so it is taken away directly before the screen changes.
  h->world().Destroy(h->Find(kMenu));
  GoTo(267);
  // This image is made with the switch off and so stays clear, whereas the visible one below looks
  // the same either way.
  EXPECT_EQ(ColorOf(screens + "Screen267/Item2"), kClear);
  EXPECT_EQ(ColorOf(screens + "Screen267/Back"), kSeen);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// Every clear image of a hotspot that no go-to-screen hotspot tints carries the area tint, and
// the tint is on nothing else: it would make a picture clear.
TEST(DebugContentTest, TheAreaTintIsOnTheClearImagesOfHotspotsOnly) {
  // ScreenButton is left out on purpose. It tints its own image, so an object that has one must
  // not carry DebugColorForButton as well.
  const std::vector<std::string> hotspots = {"BackButton",    "GetItemButton",     "UseItemButton",     "UseKeyButton",
                                             "SetItemButton", "SendMessageButton", "FukidashiController"};
  // Counts the tints found, so that the test cannot pass by walking no content at all.
  int tinted = 0;
  // A std::function, because the lambda calls itself and needs a name to capture by reference.
  const std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& o,
                                                                               const std::string& where) {
    // Also turns away the discarded value that a failed parse yields.
    if (!o.is_object()) return;
    bool hotspot = false, screenButton = false, tint = false, clear = false;
    for (const auto& c : o.value("components", engine::Json::array())) {
      const std::string type = c.value("type", "");
      hotspot |= std::find(hotspots.begin(), hotspots.end(), type) != hotspots.end();
      screenButton |= type == "ScreenButton";
      tint |= type == "DebugColorForButton";
      // Clear means no sprite and a stored alpha of exactly 0. An image without m_Color does not
      // count as clear.
      if (type == "Image") clear = !c.contains("m_Sprite") && c.contains("m_Color") && c["m_Color"][3] == 0;
    }
    const std::string path = where + "/" + o.value("name", "?");
    if (hotspot && !screenButton && clear) {
      EXPECT_TRUE(tint) << path << " has no DebugColorForButton";
    }
    // The reverse check: a tint needs a hotspot, no ScreenButton and a clear image, all on the
    // same object.
    if (tint) {
      EXPECT_TRUE(hotspot && !screenButton && clear) << path << ": DebugColorForButton on an image meant to be seen";
      ++tinted;
    }
    // Passes the path down so that a failure names the file and the full place of the object in
    // it.
    for (const auto& child : o.value("children", engine::Json::array())) walk(child, path);
  };
  for (const auto& file : std::filesystem::recursive_directory_iterator(GameHarness::GameContentRoot())) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    // With exceptions off, a file that is not valid JSON gives a discarded value. It has no
    // "roots" and is not an object, so it is passed over.
    const engine::Json doc = engine::Json::parse(in, nullptr, false);
    // A file with "roots" holds several object trees; the others are walked as one tree from the
    // top.
    if (doc.contains("roots")) {
      for (const auto& root : doc["roots"]) walk(root, file.path().filename().string());
    } else {
      walk(doc, file.path().filename().string());
    }
  }
  EXPECT_GT(tinted, 0);
}

// ---- the overlay -------------------------------------------------------------------------

TEST_F(DebugToolsTest, OverlayIsMadeAtStartUpInDebugModeAndSitsLowerOn919) {
  const struct {
    const char* what;
    bool debug;
    int width, height;
    // Expected height of the overlay: 0 at 1080x1920 and 80 units lower at 1080x2340.
    float y;
  } cases[] = {{"release", false, 1080, 1920, 0}, {"debug", true, 1080, 1920, 0}, {"debug on 9:19", true, 1080, 2340, -80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.device.screenWidth = c.width;
    o.device.screenHeight = c.height;
    Boot(std::move(o), c.debug);
    if (!c.debug) {
      EXPECT_EQ(h->Find(kOverlay), nullptr);
      // Without the overlay there is nothing more to check in this case.
      continue;
    }
    engine::Object* overlay = h->Find(kOverlay);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().localPosition(), glm::vec3(0, c.y, 0));
    // Anchors at opposite corners with zero offset and zero size difference make the canvas fill
    // its parent at whatever size the parent has.
    const auto* rect = overlay->Find("DebugUICanvas")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(0, 0));
    // Made once: another request changes nothing.
    ASSERT_TRUE(h->Send("UIController", "DispDebugUI"));
    h->Frames(2);
    int overlays = 0;
    // Each comparison adds 0 or 1, which counts the children with that name. Find alone could not
    // reveal a second overlay.
    for (const engine::Object* child : h->Find("CanvasUI")->Children()) overlays += child->name() == "DebugUI";
    EXPECT_EQ(overlays, 1);
    const auto* debug = overlay->GetComponent<DebugUIObj>();
    EXPECT_EQ(debug->m_DebugScreenText->text(), "0") << "the title";
    Play();
    // One more frame lets the overlay pick up the new screen number.
    h->Frames(1);
    EXPECT_EQ(debug->m_DebugScreenText->text(), "100");
  }
}

TEST_F(DebugToolsTest, OverlayReadsTheFrameRateAtMostTwiceASecond) {
  double now = 100;  // a long load before the overlay is made: not counted
  HarnessOptions o;
  o.realClock = std::make_unique<ManualClock>(&now);
  Boot(std::move(o));
  const auto* overlay = h->Find(kOverlay)->GetComponent<DebugUIObj>();
  ASSERT_NE(overlay, nullptr);
  // The first interval starts at the clock's value when the overlay is made, so the 100 seconds
  // before it do not lower the first reading.
  EXPECT_EQ(overlay->m_PrevTime, 100);
  // Kept as a copy, to show later that the text does not change before the first sample.
  const std::string first = overlay->m_DebugFPSText->text();
  const struct {
    int perSecond;
    int frames;
    const char* reads;
    int samples;
  } runs[] = {{60, 90, "60.00", 3}, {120, 120, "120.00", 2}, {25, 52, "25.00", 4}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.reads);
    const double start = now;
    int samples = 0;
    for (int k = 1; k <= run.frames; ++k) {
      // Worked out from the start of the run instead of adding a step each time, so rounding
      // errors do not build up and shift a sample to another frame.
      now = start + static_cast<double>(k) / run.perSecond;
      h->Frames(1);
      // A count of zero after a frame marks the one in which the overlay took a sample and began
      // again.
      if (overlay->m_FrameCount == 0) {
        ++samples;
        EXPECT_EQ(overlay->m_DebugFPSText->text(), run.reads);
        EXPECT_EQ(overlay->m_PrevTime, now);
      }
      // 29 / 60 is about 0.483 s, just short of the half second.
      if (run.perSecond == 60 && k == 29) {
        EXPECT_EQ(overlay->m_DebugFPSText->text(), first) << "29 frames: no sample yet";
      }
    }
    EXPECT_EQ(samples, run.samples);
  }
}

// ---- the debug page ----------------------------------------------------------------------

TEST_F(DebugToolsTest, TheDebugPageLinksToTheLogConsoleWhateverTheDebugFlag) {
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    Boot({}, debug);
    engine::DebugPages& pages = h->engine().debugPages();
    ASSERT_NE(pages.initialPage(), nullptr);
    ASSERT_EQ(pages.initialPage()->links().size(), 1u);
    EXPECT_EQ(pages.initialPage()->links()[0].title, "DebugPage");
    engine::DebugSheetPage* page = pages.Open(*pages.initialPage(), "DebugPage");
    // The link must open the game's own page type; a plain engine page with the same title would
    // fail here.
    ASSERT_NE(dynamic_cast<DebugPage*>(page), nullptr);
    EXPECT_EQ(page->title(), "Debug Page");
    ASSERT_EQ(page->links().size(), 1u);
    EXPECT_EQ(page->links()[0].title, "In-Game Debug Console");
    auto* console = dynamic_cast<engine::LogConsolePage*>(pages.Open(*page, "In-Game Debug Console"));
    ASSERT_NE(console, nullptr);
    // Compares addresses: the page shows the engine's one log console, not a console of its own.
    EXPECT_EQ(console->console(), &pages.logConsole());
    // Logged after the page was opened, so the page has to read the console live. The level
    // appears in front of the text.
    h->log().Warning("a line for the console");
    EXPECT_EQ(console->Lines(1), (std::vector<std::string>{"[warning] a line for the console"}));
  }
}

}  // namespace
}  // namespace game
