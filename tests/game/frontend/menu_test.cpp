// The in-game menu and its settings boards on the game's content: the menu button and the move
// lock, the menu board's version text, debug group and buttons, the sound board's sliders and
// their save, the language board, the new-game confirmation, and the game UI's layout by aspect
// class.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/services/links.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/language_board.hpp"
#include "game/frontend/menu_board.hpp"
#include "game/frontend/outside_links.hpp"
#include "tests/game/frontend/front_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::FrontTest;
using test::HarnessOptions;

constexpr const char* kBoards = "CanvasUI/PanelCanvas";
constexpr const char* kMenuButton = "CanvasUI/GameUIObj/GameUICanvas/MenuObj/MenuButton";

// The board messages the front end's recorder leaves out.
struct BoardMessages {
  // The array size must match the number of names: one name too many does not compile, and one too
  // few leaves a null pointer at the end.
  static constexpr std::array<const char*, 7> kMessages{"DispMenuBoard",     "DispSoundBoard", "DispSpecialThanksBoard",
                                                        "DispTestSkipBoard", "AllDeleteFile",  "SetLocalize",
                                                        "DispMenuButton"};
};
using BoardRecorder = test::Recorder<BoardMessages>;

class MenuTest : public FrontTest {
 protected:
  // The recorder reaches the journal through a static pointer, so each test points it at its own
  // fixture. The destructor clears it before the base class, which holds the journal, is torn
  // down.
  MenuTest() { BoardRecorder::journal = &journal; }
  ~MenuTest() override { BoardRecorder::journal = nullptr; }

  // From the title's start button into the game view, with recorders on the board receivers.
  void Play(HarnessOptions options = {}) {
    Boot(std::move(options));
    // The recorders are added before the start button is tapped. What they note on the way into
    // the game is cleared at the end of this helper, so each test begins with an empty journal in
    // screen 100.
    for (const char* path : {"UIController", "ScreenShotController", "CanvasUI/TitleUIObj"}) {
      h->Find(path)->AddComponent<BoardRecorder>();
    }
    ASSERT_TRUE(h->Tap(std::string(test::kDynamic) + "/TitleButtonObj/StartButton").fired);
    h->Advance(0.25);
    ASSERT_EQ(h->screenNo(), 100);
    journal.clear();
  }
  // The board the UI hub opens on `message`, after its first frame.
  engine::Object* Open(const char* message) {
    // The helper returns a value, so it cannot use a fatal assertion. It gives null when no board
    // is open, and the callers assert on that before they use the pointer.
    EXPECT_TRUE(h->Send("UIController", message)) << message;
    h->Frames(1);
    const auto boards = h->Find(kBoards)->Children();
    // The last child is the board opened most recently; any older ones come before it.
    return boards.empty() ? nullptr : boards.back();
  }
  std::vector<std::string> BoardNames() const {
    std::vector<std::string> names;
    for (engine::Object* b : h->Find(kBoards)->Children()) names.push_back(b->name());
    return names;
  }
  std::string TextOf(const engine::Object* board, const char* path) const {
    const engine::Object* o = board->Find(path);
    const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    // A missing object or text component comes back as a readable string, so the comparison in the
    // test fails with the path in its output rather than on a null pointer.
    return text ? text->text() : "(no text at " + std::string(path) + ")";
  }
};

TEST_F(MenuTest, MenuButtonOpensTheMenuExceptUnderTheMoveLock) {
  Play();
  // The lock does not make the button untappable: the tap still fires, but neither the sound nor
  // the board message follows.
  App::onMoveLock = true;  // a camera move, a dial turn, a scripted scene
  EXPECT_TRUE(h->Tap(kMenuButton).fired);
  h->Frames(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(BoardNames().empty());

  App::onMoveLock = false;
  EXPECT_TRUE(h->Tap(kMenuButton).fired);
  h->Frames(1);
  // The exact list also fixes the order, with the tap sound going out before the request for the
  // board.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound",
                                               "UIController: DispMenuBoard"}));
  EXPECT_EQ(BoardNames(), (std::vector<std::string>{"MenuBoard"}));
}

TEST_F(MenuTest, VersionTextShowsThreeDigitsAndTheBuild) {
  Play();
  // The version always shows three digits: 105 gives 1.0.5, and 7 is padded on the left to 0.0.7.
  // Of 1234 only the first three digits appear, so the 4 is dropped. The build number is shown
  // whole.
  const struct {
    int version, build;
    const char* text;
  } cases[] = {{105, 7, "Ver.1.0.5 (7)"}, {123, 45, "Ver.1.2.3 (45)"}, {7, 2, "Ver.0.0.7 (2)"}, {1234, 5, "Ver.1.2.3 (5)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The numbers are set before the board opens, and the board is closed after each case, so
    // every text comes from a newly opened board.
    App::versionNo = c.version;
    App::buildNo = c.build;
    engine::Object* board = Open("DispMenuBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TextOf(board, "VersionText"), c.text);
    CloseBoards();
  }
}

TEST_F(MenuTest, DebugModeShowsTheDebugGroupInPlaceOfTheCredits) {
  Play();
  // Both values are tried because the group and the credits button must exclude each other:
  // exactly one of the two is on show each time.
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "no debug");
    App::onDebugMode = debug;
    ASSERT_NE(Open("DispMenuBoard"), nullptr);
    EXPECT_EQ(Shown(std::string(kBoards) + "/MenuBoard/GrpDebugButton"), debug);
    EXPECT_EQ(Shown(std::string(kBoards) + "/MenuBoard/SpecialThanksButton"), !debug);
    CloseBoards();
  }
}

TEST_F(MenuTest, MenuBoardButtonsSendPunchAndClose) {
  const std::vector<std::string> tap = {"AudioMixerController: PlaySystemButtonTapSound"};
  // Builds the expected journal of a button that plays the tap sound first and then sends one
  // message, starting from a copy so that `tap` itself stays as it is for the close button's row.
  const auto then = [&tap](const char* sent) {
    auto lines = tap;
    lines.push_back(sent);
    return lines;
  };
  // One row for each way the board can be left or used. The journal is compared whole, so a button
  // with an empty list, such as the privacy one, must not even play the tap sound.
  const struct {
    const char* button;             // below the board; null: the message "DestroyBoard"
    std::vector<std::string> sent;  // at once, or when the punch completes
    bool guarded;                   // a second tap in the same frame is ignored
    bool punch;
    bool closes;
  } cases[] = {
      {"GoTitleButton", then("UIController: DispTitleFromMenu"), true, false, true},
      {"SoundButton", then("UIController: DispSoundBoard"), true, false, true},
      {"HowToPlayButton", then("UIController: DispHowToPlayBoard"), true, false, true},
      {"LanguageButton", then("UIController: DispLanguageBoard"), true, false, true},
      {"SpecialThanksButton", then("UIController: DispSpecialThanksBoard"), true, false, true},
      {"PrivacyPolicyButton", {}, false, false, false},
      {"CloseButton", tap, true, true, true},
      {"GrpDebugButton/TestSkipButton", {"UIController: DispTestSkipBoard"}, false, false, true},
      {nullptr, {}, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button ? c.button : "DestroyBoard");
    // Every row starts a new game, because a row may close the menu, open another board or go back
    // to the title.
    Play();
    // The debug group lies where the credits button is.
    App::onDebugMode = c.button && std::string(c.button).starts_with("GrpDebugButton");
    engine::Object* board = Open("DispMenuBoard");
    ASSERT_NE(board, nullptr);
    // Opening the board is itself recorded as DispMenuBoard on the UIController, so the journal is
    // cleared again after it.
    journal.clear();
    if (c.button) {
      const std::string path = std::string(kBoards) + "/MenuBoard/" + c.button;
      ASSERT_TRUE(h->Tap(path).fired) << path;
      // The second tap comes before any frame has passed. If the guard missed it, a second sound
      // would be in the journal and the comparison below would fail.
      if (c.guarded) h->Tap(path);
    } else {
      h->world().Send(board, "DestroyBoard");
    }
    // Only the close button waits for a punch. After six frames its picture is still off scale and
    // the board still open, and a further 0.2 s lets the punch finish.
    if (c.punch) {
      h->Frames(6);
      EXPECT_NE(board->Find("CloseButton/CloseImage")->transform().localScale(), glm::vec3(1));
      EXPECT_TRUE(h->IsShown(std::string(kBoards) + "/MenuBoard")) << "open until the punch completes";
      h->Advance(0.2);
    }
    // The rows without a punch have had no frame since the tap or message; this one lets the
    // closing and any newly opened board take effect.
    h->Frames(1);
    EXPECT_EQ(journal, c.sent);
    const auto names = BoardNames();
    // Another board may be open by now, so only the entries named MenuBoard are counted.
    EXPECT_EQ(std::count(names.begin(), names.end(), "MenuBoard"), c.closes ? 0 : 1);
  }
}

TEST_F(MenuTest, PrivacyButtonOpensThePrivacyPage) {
  Play();
  ASSERT_NE(Open("DispMenuBoard"), nullptr);
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/MenuBoard/PrivacyPolicyButton").fired);
  // The expected address is looked up by its key through the game's own function and not written
  // out here. The one-element list also proves that a single tap opens one page.
  EXPECT_EQ(h->engine().links().opened(),
            (std::vector<std::string>{*OutsideLinkAddress(h->engine(), OutsideLinkKey::PrivacyPolicy)}));
}

TEST_F(MenuTest, SoundSlidersAreHeardAtOnceAndSavedOnClose) {
  Play();
  // The two volumes are set before the board opens, since the sliders take their starting values
  // from them. They differ so that swapped sliders would be noticed.
  App::musicVolume = 0.3f;
  App::effectVolume = 0.6f;
  engine::Object* board = Open("DispSoundBoard");
  ASSERT_NE(board, nullptr);
  auto* music = board->Find("MusicVolumeSlider")->GetComponent<engine::Slider>();
  auto* effect = board->Find("EffectVolumeSlider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(music->value(), 0.3f);
  EXPECT_FLOAT_EQ(effect->value(), 0.6f);
  // The music plays from the GameController's player and the effects from the
  // AudioMixerController's, so each slider is checked against its own player.
  auto* musicPlayer = h->Find("GameController")->GetComponent<engine::SoundPlayer>();
  auto* effectPlayer = h->Find("AudioMixerController")->GetComponent<engine::SoundPlayer>();
  // Writes made while booting and starting the game must not count, so the counters start from
  // zero here.
  h->memoryStore()->ResetCounters();

  music->SetValueFromPlayer(0.25f);  // as a drag does
  effect->SetValueFromPlayer(0.75f);
  // No frame is advanced after the sliders are set, so the players and the App values must change
  // within the call itself.
  EXPECT_FLOAT_EQ(musicPlayer->volume(), 0.25f);
  EXPECT_FLOAT_EQ(effectPlayer->volume(), 0.75f);
  EXPECT_FLOAT_EQ(App::musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(App::effectVolume, 0.75f);
  EXPECT_EQ(h->memoryStore()->writes(), 0) << "nothing written while the sliders move";

  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/SoundBoard/CloseButton").fired);
  EXPECT_EQ(h->memoryStore()->writes(), 0) << "written when the punch completes";
  h->Advance(0.25);
  EXPECT_EQ(h->store().GetFloat("MusicVolume"), 0.25f);
  EXPECT_EQ(h->store().GetFloat("EffectVolume"), 0.75f);
  // Closing costs one write for each volume but only one save for both.
  EXPECT_EQ(h->memoryStore()->writes(), 2);
  EXPECT_EQ(h->memoryStore()->saves(), 1);
  EXPECT_TRUE(BoardNames().empty());
}

TEST_F(MenuTest, LanguageButtonsSaveCheckRelabelAndSwitch) {
  // The numbers 0 to 11 are what is stored and kept in App::language; the codes are what the
  // localization service reports for them.
  const struct {
    const char* button;
    int language;
    const char* code;
  } rows[] = {
      {"EnglishButton", 0, "en"},  {"JapaneseButton", 1, "ja"}, {"CSButton", 2, "zh-CN"},
      {"CTButton", 3, "zh-TW"},    {"KoreanButton", 4, "ko"},   {"SpanishButton", 5, "es"},
      {"GermanButton", 6, "de"},   {"FrenchButton", 7, "fr"},   {"RussianButton", 8, "ru"},
      {"ItalianButton", 9, "it"},  {"PortugueseButton", 10, "pt"}, {"ArabicButton", 11, "ar"},
  };
  Play();
  engine::Object* board = Open("DispLanguageBoard");
  ASSERT_NE(board, nullptr);
  auto* languages = board->GetComponent<LanguageBoard>();
  // A button counts as checked when its CheckImage shows the board's checked sprite, so the
  // picture is compared and not the visibility.
  const auto checked = [&](const char* button) {
    return board->Find(std::string(button) + "/CheckImage")->GetComponent<engine::Image>()->sprite() ==
           languages->m_CheckedSprite;
  };
  // Without a loaded sprite, a button whose image was empty as well could compare equal and pass
  // as checked.
  ASSERT_TRUE(languages->m_CheckedSprite);
  // The same board stays open for all twelve taps, so choosing a language must not close it. The
  // journal and counters are reset for each row to count that row's effects alone.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    journal.clear();
    h->memoryStore()->ResetCounters();
    ASSERT_TRUE(h->Tap(std::string(kBoards) + "/LanguageBoard/" + row.button).fired);
    EXPECT_EQ(App::language, row.language);
    EXPECT_EQ(h->store().GetInt("Language"), row.language);
    EXPECT_EQ(h->memoryStore()->writes(), 1);
    EXPECT_EQ(h->memoryStore()->saves(), 1);
    EXPECT_EQ(h->engine().localization().language(), row.code);
    EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound",
                                                 "TitleUIObj: SetLocalize"}));
    // The addresses are compared, so the mark is expected on the tapped row alone. This also shows
    // that the mark of the row before has been taken away.
    for (const auto& other : rows) EXPECT_EQ(checked(other.button), &other == &row) << other.button;
  }
  // The language already checked is written and sent again.
  journal.clear();
  h->memoryStore()->ResetCounters();
  // Arabic is the last row of the loop and therefore already the current language. Choosing it
  // again still costs a full write and save.
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/LanguageBoard/ArabicButton").fired);
  EXPECT_EQ(h->memoryStore()->writes(), 1);
  EXPECT_EQ(h->memoryStore()->saves(), 1);
  EXPECT_EQ(journal.back(), "TitleUIObj: SetLocalize");

  // Back on the title, Japanese shows the Japanese logo.
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/LanguageBoard/JapaneseButton").fired);
  ASSERT_TRUE(h->Send("UIController", "DispTitleFromMenu"));
  EXPECT_TRUE(Shown(std::string(test::kDynamic) + "/Title/LogoImageJPN"));
  EXPECT_FALSE(Shown(std::string(test::kDynamic) + "/Title/LogoImageENG"));
}

TEST_F(MenuTest, LanguageOutsideTheTableChecksEnglish) {
  Play();
  // These are the nearest numbers beyond both ends of the valid range 0 to 11.
  for (int language : {12, -1}) {
    SCOPED_TRACE(language);
    App::language = language;
    engine::Object* board = Open("DispLanguageBoard");
    ASSERT_NE(board, nullptr);
    auto* languages = board->GetComponent<LanguageBoard>();
    // The button images are indexed by language number, and index 0 is English, so the mark must
    // be on that one and on no other.
    for (std::size_t l = 0; l < LanguageBoard::kLanguageCount; ++l) {
      EXPECT_EQ(languages->m_ButtonImages[l]->sprite() == languages->m_CheckedSprite, l == 0) << l;
    }
    CloseBoards();
  }
}

TEST_F(MenuTest, LanguageCloseIsGuardedAndPunchesForATenth) {
  Play();
  engine::Object* board = Open("DispLanguageBoard");
  ASSERT_NE(board, nullptr);
  journal.clear();
  const std::string close = std::string(kBoards) + "/LanguageBoard/CloseButton";
  ASSERT_TRUE(h->Tap(close).fired);
  // The second tap may find the button still there, but it must not add a sound; the single
  // journal entry at the end proves it.
  h->Tap(close);
  h->Frames(3);
  EXPECT_EQ(BoardNames(), (std::vector<std::string>{"LanguageBoard"}));
  // After three frames the board is still open, and 0.1 s more is enough to close it, which is
  // shorter than the 0.2 s allowed to the menu board's punch.
  h->Advance(0.1);
  EXPECT_TRUE(BoardNames().empty());
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound"}));
}

// Notes, as each message arrives, what the store has saved of "SaveGameOn" by then.
class SaveOrderProbe : public engine::Behaviour {
 public:
  // Static because the engine creates the component from its type and the test has no constructor
  // call to pass a target to. While it is null, messages are not noted.
  static inline std::vector<std::string>* journal = nullptr;
  static void Describe(engine::TypeInfo<SaveOrderProbe>& t) {
    // The handlers take no argument and are not told which message called them, so each message is
    // bound to its own instance of Note, whose number picks the name.
    t.Message("DeleteDataProc", &SaveOrderProbe::Note<0>);
    t.Message("AllDeleteFile", &SaveOrderProbe::Note<1>);
    t.Message("StartNewGame", &SaveOrderProbe::Note<2>);
  }

 private:
  template <int I>
  void Note() {
    static constexpr const char* kNames[] = {"DeleteDataProc", "AllDeleteFile", "StartNewGame"};
    // The count of unsaved writes exists only on the memory store. With another kind of store the
    // cast gives null and the suffix is left out.
    auto* store = dynamic_cast<engine::MemoryStore*>(&engine().store());
    // A missing key is noted as "none" and so stays distinct from a stored 0.
    const auto saved = engine().store().GetInt("SaveGameOn");
    std::string line = std::string(kNames[I]) + ": SaveGameOn " + (saved ? std::to_string(*saved) : "none");
    // The suffix marks a message that arrived while written values were not yet saved. The
    // expected lines have no suffix, so the store must be fully saved at each of the three
    // moments.
    if (store && store->unsavedWrites() > 0) line += " (unsaved)";
    if (journal) journal->push_back(line);
  }
};

TEST_F(MenuTest, ConfirmingANewGameErasesMarksDeletesPicturesThenStarts) {
  HarnessOptions o;
  // An earlier game is in the store, with two events done and one picture marked, so the test can
  // tell erased values from ones that were never set.
  o.store = test::SavedStore({{"SaveGameOn", 1}, {"EventInfo", "11"}, {"ThumbnailInfo", "1000"}});
  Boot(std::move(o));
  std::vector<std::string> order;
  SaveOrderProbe::journal = &order;
  // One probe on each object that receives one of the three messages; together they write into the
  // same list, which gives the order across objects.
  for (const char* path : {"ApplicationController", "ScreenShotController", "UIController"}) {
    h->Find(path)->AddComponent<SaveOrderProbe>();
  }
  engine::Object* board = Open("DispNewGameKakuninBoard");
  ASSERT_NE(board, nullptr);
  journal.clear();
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/NewGameKakuninBoard/CheckButton").fired);
  h->Frames(6);
  // Here the button itself is scaled by the punch, not a picture inside it.
  EXPECT_NE(board->Find("CheckButton")->transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(order.empty()) << "nothing before the punch completes";
  h->Advance(0.2);
  // The probes stay attached to the objects while `order` is local to this test, so the pointer is
  // cleared before the list goes out of scope.
  SaveOrderProbe::journal = nullptr;
  // The key stored as 1 is gone when DeleteDataProc is noted and back by AllDeleteFile. A game
  // stopped while the pictures are being deleted would therefore already have its new save mark.
  EXPECT_EQ(order, (std::vector<std::string>{"DeleteDataProc: SaveGameOn none", "AllDeleteFile: SaveGameOn 1",
                                             "StartNewGame: SaveGameOn 1"}));
  // The confirming button plays the ordinary tap sound, unlike the close buttons, which play the
  // system one.
  EXPECT_EQ(journal.front(), "AudioMixerController: PlayTapSound");
  EXPECT_EQ(App::saveGameOn, Const::SaveGame::DATA_ARI);
  EXPECT_FALSE(App::GetEventInfo(0));
  EXPECT_EQ(h->store().GetString("ThumbnailInfo"), "0000");
  EXPECT_EQ(h->screenNo(), 100);
  EXPECT_TRUE(BoardNames().empty());
}

TEST_F(MenuTest, CancellingTheConfirmationChangesNothing) {
  HarnessOptions o;
  o.store = test::SavedStore({{"SaveGameOn", 1}, {"EventInfo", "11"}});
  Boot(std::move(o));
  ASSERT_NE(Open("DispNewGameKakuninBoard"), nullptr);
  journal.clear();
  // Counting starts after the board has opened, so the zero below speaks only for the cancelling.
  h->memoryStore()->ResetCounters();
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/NewGameKakuninBoard/CloseButton").fired);
  h->Advance(0.25);
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound"}));
  EXPECT_EQ(h->memoryStore()->writes(), 0);
  EXPECT_TRUE(App::GetEventInfo(1));
  // Screen 0 is the title, so no game has been started.
  EXPECT_EQ(h->screenNo(), 0);
  EXPECT_TRUE(BoardNames().empty());
}

TEST_F(MenuTest, CreditsCloseAfterTheirPunch) {
  Play();
  engine::Object* board = Open("DispSpecialThanksBoard");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(h->Tap(std::string(kBoards) + "/SpecialThanksBoard/CloseButton").fired);
  // The board pointer is used again after these six frames, which is sound only because the board
  // lives until its punch completes.
  h->Frames(6);
  EXPECT_NE(board->Find("CloseButton/CloseImage")->transform().localScale(), glm::vec3(1));
  h->Advance(0.2);
  EXPECT_TRUE(BoardNames().empty());
}

TEST_F(MenuTest, GameUIAndCameraButtonFollowTheAspectClass) {
  const std::string menuObj = "CanvasUI/GameUIObj/GameUICanvas/MenuObj";
  const std::string camera = "CanvasUI/GameUIObj/GameScreenShotCanvas/ScreenShotButton";
  const std::string moves = "CanvasUI/GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj";
  const std::string items = "CanvasUI/GameUIObj/GameUIItemCanvas/ItemObj";
  // Each aspect boots a new game on a device of that size, so no position is carried over from the
  // previous layout.
  for (const auto& a : test::kAspects) {
    SCOPED_TRACE(a.name);
    Play(Device(a.width, a.height));
    const std::string name = a.name;
    // The two flags never hold together. An aspect with neither, such as 1:2, must keep the common
    // position in every line below.
    const bool wide = name == "3:4" || name == "41:59";
    const bool tall = name == "9:19";  // not 1:2
    EXPECT_EQ(Pos(menuObj + "/MenuButton"), wide ? glm::vec3(-310, 0, 0) : glm::vec3(-300, 0, 0));
    EXPECT_EQ(Pos(menuObj + "/HintButton"), wide ? glm::vec3(210, 0, 0) : glm::vec3(300, 0, 0));
    EXPECT_EQ(Pos(menuObj), tall ? glm::vec3(0, 468, 0) : glm::vec3(0, 600, 0));
    EXPECT_EQ(Pos(moves), tall ? glm::vec3(0, -320, 0) : glm::vec3(0, 0, 0));
    EXPECT_EQ(Pos(items), tall ? glm::vec3(0, -428, 0) : glm::vec3(0, -600, 0));
    // The camera button has three positions: wide screens move it outwards to x 310, the tall one
    // raises it to y 468, and the rest keep 260 and 418.
    EXPECT_EQ(Pos(camera), wide ? glm::vec3(310, 418, 0) : tall ? glm::vec3(260, 468, 0) : glm::vec3(260, 418, 0));
  }
}

}  // namespace
}  // namespace game
