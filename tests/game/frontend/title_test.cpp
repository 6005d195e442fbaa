// The title screen: its layout on every aspect class, the menu row with and without the consent
// button, the logo, the start group and its buttons, the sound switch, and the messaging-service
// banner over a scripted network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/line_banner.hpp"
#include "game/frontend/title_buttons.hpp"
#include "tests/game/frontend/front_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::FrontTest;
using test::HarnessOptions;
using test::kDynamic;
using test::kStatic;
using L = engine::SystemLanguage;

const std::string kButtons = std::string(kDynamic) + "/TitleButtonObj";
const std::string kRow = std::string(kDynamic) + "/TitleMenuButtonObj";
const std::string kLine = std::string(kStatic) + "/LineObj";

// The helpers reduce what is visible to one value, so a single comparison catches both a missing
// and a surplus picture or button.
class TitleTest : public FrontTest {
 protected:
  // The line banner's three pictures that are shown, in the order JPN, KR, CH.
  std::string LinePictures() const {
    // Names are joined by a blank, so two pictures shown at once give "ImageJPN ImageKR" and match
    // no single name. Nothing shown gives an empty string.
    std::string out;
    for (const char* name : {"ImageJPN", "ImageKR", "ImageCH"}) {
      if (Shown(kLine + "/" + name)) out += out.empty() ? name : std::string(" ") + name;
    }
    return out;
  }
  // Hidden buttons are left out, so the length of the list tells how many are shown and its order
  // follows the names below, not the positions.
  std::vector<float> RowX() const {
    std::vector<float> xs;
    for (const char* b : {"LanguageButton", "HowToPlayButton", "PrivacyPolicyButton", "GDPRConsentFormButton"}) {
      if (Shown(kRow + "/" + b)) xs.push_back(Pos(kRow + "/" + b).x);
    }
    return xs;
  }
};

TEST_F(TitleTest, LayoutFollowsTheAspectClass) {
  for (const auto& a : test::kAspects) {
    SCOPED_TRACE(a.name);
    Boot(Device(a.width, a.height));
    ASSERT_TRUE(Shown(test::kTitle));
    // Just these two classes count as tall and move the title's groups apart. The others share one
    // set of positions.
    const bool tall = std::string(a.name) == "9:19" || std::string(a.name) == "1:2";
    EXPECT_EQ(Pos(std::string(kDynamic) + "/Title"), glm::vec3(0, tall ? 5 : 0, 0));
    EXPECT_EQ(Pos(kButtons), glm::vec3(0, tall ? -250 : -180, 0));
    EXPECT_EQ(Pos(kRow), glm::vec3(0, tall ? -350 : -290, 0));
    EXPECT_EQ(Pos(std::string(kStatic) + "/MyAdsBannerButton"), glm::vec3(0, tall ? 470 : 420, 0));
    EXPECT_EQ(Pos(std::string(kStatic) + "/TolvanaBannerButton"), glm::vec3(0, tall ? -500 : -420, 0));
    // The logos keep the same offset in both layouts, while the Title object above them moves by
    // 5.
    EXPECT_EQ(Pos(std::string(kDynamic) + "/Title/LogoImageJPN"), glm::vec3(0, 100, 0));
    EXPECT_EQ(Pos(std::string(kDynamic) + "/Title/LogoImageENG"), glm::vec3(0, 100, 0));
    EXPECT_EQ(Pos(kLine), tall ? glm::vec3(193, 371, 0) : glm::vec3(193, 320, 0)) << "else where the template has it";
  }
}

TEST_F(TitleTest, MenuRowIsLaidOutAgainWhenTheConsentAnswerComes) {
  for (bool button : {false, true}) {
    SCOPED_TRACE(button ? "consent button requested" : "no consent button");
    // The answer has to be in place before Boot, which starts the title that waits for it.
    consent.status = button ? engine::ConsentStatus::Obtained : engine::ConsentStatus::NotRequired;
    Boot();
    // Right after Boot no frame has run, so the row still has its three-button layout even when a
    // fourth button will come.
    EXPECT_EQ(RowX(), (std::vector<float>{-200, 0, 200})) << "before the answer";
    h->Frames(2);
    ASSERT_TRUE(Shown(test::kTitle));
    // Both layouts are centred on 0: three buttons stand 200 apart and four stand 150 apart, from
    // -225 to 225. The old three must therefore move too when the fourth appears.
    EXPECT_EQ(RowX(), button ? (std::vector<float>{-225, -75, 75, 225}) : (std::vector<float>{-200, 0, 200}));
  }
}

TEST_F(TitleTest, LogoFollowsTheLanguageAtOnce) {
  Boot(Device(1080, 1920, L::Japanese));
  const std::string jpn = std::string(kDynamic) + "/Title/LogoImageJPN", eng = std::string(kDynamic) + "/Title/LogoImageENG";
  EXPECT_TRUE(Shown(jpn));
  EXPECT_FALSE(Shown(eng));
  // Changing the language alone moves nothing on screen, as the logo is chosen again when
  // SetLocalize arrives. French shares the ENG logo.
  App::language = Const::Language::FRENCH;  // as the language board does, then it tells every title layer
  // The result is the number of receivers, so 1 shows that the message really reached a title
  // layer.
  EXPECT_EQ(h->world().SendToAllWithTag("TitleLocalize", "SetLocalize"), 1);
  EXPECT_FALSE(Shown(jpn));
  EXPECT_TRUE(Shown(eng));
}

TEST_F(TitleTest, StartWithoutASaveErasesWritesTheFlagThenStarts) {
  // What the store holds when the game view is asked for.
  struct SaveProbe : engine::Behaviour {
    // The probe sits on the same object as the real receiver and listens for the same message,
    // which lets it read the store at the moment the game is asked for.
    static void Describe(engine::TypeInfo<SaveProbe>& t) { t.Message("StartNewGame", &SaveProbe::StartNewGame); }
    void StartNewGame() {
      // The cast to a reference throws if the store is of another kind, instead of giving a null
      // pointer.
      auto& store = dynamic_cast<engine::MemoryStore&>(engine().store());
      // A missing key gives -1, while -2 is left when the message never came, so a failure tells
      // the two apart.
      seen = store.GetInt("SaveGameOn").value_or(-1);
      unsaved = store.unsavedWrites();
    }
    int seen = -2;
    int unsaved = -1;
  };
  Boot({}, {});
  auto* probe = h->Find("UIController")->AddComponent<SaveProbe>();
  const std::string start = kButtons + "/StartButton";
  ASSERT_TRUE(Shown(start));
  EXPECT_FALSE(Shown(kButtons + "/LoadButton"));
  EXPECT_FALSE(Shown(kButtons + "/MoveButtonObject"));
  journal.clear();

  ASSERT_TRUE(h->Tap(start).fired);
  // The sound is played at the tap itself. Erasing and starting wait for the end of the punch.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlayTapSound"}));
  h->Frames(6);
  EXPECT_NE(h->Find(start)->transform().localScale(), glm::vec3(1)) << "punched";
  // The tap still hits the button, hence fired, but the guard drops it and the journal stays at
  // one entry.
  EXPECT_TRUE(h->Tap(start).fired);  // inside the punch: ignored
  EXPECT_EQ(journal.size(), 1u);
  h->Advance(0.2);
  // The order matters: erasing after the start would wipe the new game's state, and the single
  // start shows that the second tap was dropped.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlayTapSound",
                                               "ApplicationController: DeleteDataProc", "UIController: StartNewGame"}));
  // A 1 here means that the flag was written after the erasing and before the start. With unsaved
  // at 0 it was also saved by then, so quitting right after would not lose it.
  EXPECT_EQ(probe->seen, 1);
  EXPECT_EQ(probe->unsaved, 0);
  EXPECT_EQ(App::saveGameOn, 1);
  // The punch has to end at exactly 1, or repeated taps would leave the button a little larger or
  // smaller.
  EXPECT_EQ(h->Find(start)->transform().localScale(), glm::vec3(1));
  EXPECT_TRUE(Shown("CanvasUI/GameUIObj"));
  EXPECT_FALSE(h->Find(start)->GetComponent<StartButton>()->m_OnButton);
}

TEST_F(TitleTest, WithASaveContinueAndToggleAndStartAsksFirst) {
  HarnessOptions o;
  // The save must be in the store before Boot, because the title picks its buttons from it when it
  // is first shown.
  o.store = test::SavedStore({{"SaveGameOn", 1}});
  Boot(std::move(o));
  const std::string start = kButtons + "/StartButton", load = kButtons + "/LoadButton",
                    toggle = kButtons + "/MoveButtonObject";
  EXPECT_FALSE(Shown(start));
  EXPECT_TRUE(Shown(load));
  EXPECT_TRUE(Shown(toggle));
  journal.clear();
  // Writes made while booting must not count in the check for zero writes below.
  h->memoryStore()->ResetCounters();

  // With a save the toggle swaps Start and Continue in place, so one of the two is visible at a
  // time.
  ASSERT_TRUE(h->Tap(toggle).fired);
  EXPECT_TRUE(Shown(start));
  EXPECT_FALSE(Shown(load));
  ASSERT_TRUE(h->Tap(start).fired);
  h->Advance(0.25);
  // The toggle and the start button have different sounds. The third entry is the question board,
  // in place of the erasing and starting that follow when there is no save.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound",
                                               "AudioMixerController: PlayTapSound",
                                               "UIController: DispNewGameKakuninBoard"}));
  EXPECT_EQ(h->memoryStore()->writes(), 0) << "nothing erased before the player confirms";
  // The write counter alone would not show a flag lost some other way, so the value is read as
  // well.
  EXPECT_EQ(h->store().GetInt("SaveGameOn"), 1);
  EXPECT_TRUE(Shown("CanvasUI/PanelCanvas/NewGameKakuninBoard"));
  CloseBoards();

  ASSERT_TRUE(h->Tap(toggle).fired);
  EXPECT_FALSE(Shown(start));
  EXPECT_TRUE(Shown(load));
  journal.clear();
  // Continue asks nothing: after its punch the load message goes out and the game view appears.
  ASSERT_TRUE(h->Tap(load).fired);
  h->Advance(0.25);
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlayTapSound", "UIController: StartLoadGame"}));
  EXPECT_TRUE(Shown("CanvasUI/GameUIObj"));
}

TEST_F(TitleTest, MenuButtonsPunchTheirPictureThenOpenTheirBoard) {
  const struct {
    const char* button;
    const char* message;
    const char* board;
  } cases[] = {{"HowToPlayButton", "UIController: DispHowToPlayBoard", "HowToPlayBoard"},
               {"LanguageButton", "UIController: DispLanguageBoard", "LanguageBoard"}};
  // Both cases share one boot, so the first must leave the title usable for the second.
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string button = kRow + "/" + c.button;
    journal.clear();
    ASSERT_TRUE(h->Tap(button).fired);
    h->Frames(6);
    // These buttons scale their child picture and keep their own scale at 1, unlike the start
    // button, which scales itself.
    EXPECT_NE(h->Find(button + "/Image")->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(h->Find(button)->transform().localScale(), glm::vec3(1));
    h->Tap(button);  // ignored inside the punch
    h->Advance(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlayTapSound", c.message}));
    EXPECT_TRUE(Shown(std::string("CanvasUI/PanelCanvas/") + c.board));
    CloseBoards();
    h->Tap(button);  // the guard is clear again
    h->Advance(0.25);
    // Each accepted tap adds a sound and a board message, so two accepted taps make 4. The tap
    // inside the punch adds nothing.
    EXPECT_EQ(journal.size(), 4u);
    CloseBoards();
  }
}

TEST_F(TitleTest, MusicButtonSwitchesTheSoundAndSavesIt) {
  Boot();
  engine::Object* on = h->world().CreateObject("On");
  engine::Object* off = h->world().CreateObject("Off");
  engine::Object* button = h->world().CreateObject("MusicButton");
  // The button stays inactive while its pictures and the sound state are set, because it picks its
  // picture when it becomes active.
  button->SetActive(false);
  auto* music = button->AddComponent<MusicButton>();
  music->m_OnImageObj = on;
  music->m_OffImageObj = off;
  App::soundOn = Const::Sound::SOUND_ON;
  button->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  journal.clear();
  h->memoryStore()->ResetCounters();

  // The sound starts switched on, so the first tap must give 0 and the second 1.
  const struct {
    int soundOn;
    const char* message;
  } taps[] = {{0, "AudioMixerController: MuteSoundVolume"}, {1, "AudioMixerController: UnmuteSoundVolume"}};
  for (const auto& t : taps) {
    SCOPED_TRACE(t.message);
    journal.clear();
    // The object is built bare, without a picture to tap, so the message is sent to it directly.
    h->world().Send(button, "OnMusicButton");
    EXPECT_EQ(App::soundOn, t.soundOn);
    EXPECT_EQ(journal, (std::vector<std::string>{t.message})) << "no tap sound";
    EXPECT_EQ(on->activeSelf(), t.soundOn == 1);
    EXPECT_EQ(off->activeSelf(), t.soundOn == 0);
    EXPECT_EQ(h->store().GetInt("SoundOn"), t.soundOn);
    // The write must also be saved within the same message, not left for a later one.
    EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
    // With no punch to wait for, the guard is clear again as soon as the message has been handled.
    EXPECT_FALSE(music->m_OnButton);
  }
  EXPECT_EQ(button->transform().localScale(), glm::vec3(1)) << "no punch";
}

// The banner appears only for the exact text "1": a line break after it or a blank before it keeps
// it hidden. The language decides whether the switch is fetched at all and which picture is shown.
TEST_F(TitleTest, LineBannerFollowsTheDownloadedSwitch) {
  const struct {
    const char* what;
    L language;
    engine::HttpReply reply;
    const char* shown;
    const char* logged;  // a log line it writes, or ""
  } cases[] = {
      {"English: no download", L::English, engine::HttpReply::Ok("1"), "", ""},
      {"Spanish: no download", L::Spanish, engine::HttpReply::Ok("1"), "", ""},
      {"Japanese, 1", L::Japanese, engine::HttpReply::Ok("1"), "ImageJPN", "Line Banner Controll = 1"},
      {"Korean, 1", L::Korean, engine::HttpReply::Ok("1"), "ImageKR", "Line Banner Controll = 1"},
      {"Chinese, 1", L::Chinese, engine::HttpReply::Ok("1"), "ImageCH", "Line Banner Controll = 1"},
      {"traditional Chinese, 1", L::ChineseTraditional, engine::HttpReply::Ok("1"), "ImageCH", ""},
      {"simplified Chinese, 1", L::ChineseSimplified, engine::HttpReply::Ok("1"), "ImageCH", ""},
      {"0", L::Japanese, engine::HttpReply::Ok("0"), "", "Line Banner Controll = 0"},
      {"1 and a line break", L::Japanese, engine::HttpReply::Ok("1\n"), "", "Line Banner Controll = 1\\n"},
      {"a blank and 1", L::Korean, engine::HttpReply::Ok(" 1"), "", "Line Banner Controll =  1"},
      {"no connection", L::Japanese, engine::HttpReply::NoConnection("could not resolve host"), "",
       "could not resolve host"},
      {"not found", L::Japanese, engine::HttpReply::Status(404), "", "HTTP 404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reply is scripted before the title starts, since the title sends its request while
    // booting or in the first frame.
    Boot(Device(1080, 1920, c.language), {}, [&c](engine::FakeHttp& fake, const std::string& address) {
      fake.Answer(address, c.reply);
    });
    EXPECT_FALSE(Shown(kLine)) << "hidden while the switch is fetched";
    h->Frames(1);
    // English and Spanish must send no request at all, not just hide the banner after the answer.
    const bool asks = c.language != L::English && c.language != L::Spanish;
    EXPECT_EQ(SwitchRequests(), asks ? 1u : 0u);
    EXPECT_EQ(Shown(kLine), *c.shown != '\0');
    EXPECT_EQ(LinePictures(), c.shown);
    // The cases with an empty text make no claim about the log. The line break case expects a
    // backslash and an n, as the downloaded text is escaped before it is logged.
    if (*c.logged) {
      EXPECT_EQ(h->LogLines(c.logged).size(), 1u) << h->log().Text();
    }
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

TEST_F(TitleTest, ANewCheckSupersedesTheOlderRequest) {
  Boot(Device(1080, 1920, L::Japanese));
  // A title show whose check is answered late with "1"; the check of the next show says "0".
  net->SetHolding(true);
  // This first check is sent while replies are held, so it is still open when the second show
  // starts its own.
  ASSERT_TRUE(h->Send("UIController", "DispTitleFromMenu"));
  net->SetHolding(false);
  net->AnswerText(SwitchAddress(), "0");
  ASSERT_TRUE(h->Send("UIController", "DispTitleFromMenu"));
  // The newer answer "0" arrives here and settles the banner as hidden.
  h->Frames(1);
  EXPECT_FALSE(Shown(kLine));
  // The script changes to "1" before the held request is let go, so the older check would show the
  // banner if its answer still counted.
  net->AnswerText(SwitchAddress(), "1");
  net->ReleaseHeld();
  h->Frames(2);
  EXPECT_FALSE(Shown(kLine)) << "the older answer is ignored";
  // One line means that the late answer is dropped before it is logged, not merely before it is
  // shown.
  EXPECT_EQ(h->LogLines("Line Banner Controll = ").size(), 1u) << h->log().Text();
}

TEST(LineBannerLog, DownloadedTextIsCutAndEscaped) {
  EXPECT_EQ(LogSafeText("1"), "1");
  EXPECT_EQ(LogSafeText("1\n"), "1\\n");
  // Bytes outside printable ASCII become hex one by one, so the two bytes of an accented letter
  // give two escapes. A backslash is doubled, so that it cannot be mistaken for the start of an
  // escape.
  EXPECT_EQ(LogSafeText("a\r\tb\\\x1b\x7f\xc3\xa9"), "a\\r\\tb\\\\\\x1b\\x7f\\xc3\\xa9");
  EXPECT_EQ(LogSafeText(std::string(64, 'x')), std::string(64, 'x'));
  // The limit is 64 characters: exactly 64 pass unchanged, and the 65th is replaced by three dots.
  EXPECT_EQ(LogSafeText(std::string(65, 'x')), std::string(64, 'x') + "...");
  // The cut counts characters before escaping: 64 line breaks become 128 characters, and the dots
  // make it 131. The log line therefore stays short however much was downloaded.
  EXPECT_EQ(LogSafeText(std::string(100000, '\n')).size(), 64u * 2 + 3);
}

}  // namespace
}  // namespace game
