// The game state's saved form: the load at start-up with its defaults, the version rule, reading
// damaged saves, the save operations (one write, one save, never a second write of a set flag),
// erasing a game, and a real save surviving a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/services/localization.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::GameHarness;
using test::HarnessOptions;
using test::SavedStore;
using test::StoreEntry;

// Starts the game on a prepared store and compares three things: the static state of
// ApplicationController, the store's contents and the log. Boot holds what a test may vary, and
// Start turns it into a harness with an edited main scene, so loading runs as it does in play. A
// test prepares the store before Start, because the state is read while the scene starts, and
// resets the store's counters afterwards if it counts its own writes. The in-memory store tells
// writes from saves, which lets the tests demand that no write is left unsaved.
struct Boot {
  std::unique_ptr<engine::MemoryStore> store = nullptr;
  engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
  int setVersionNo = 100;
};

// The main scene with the build's version number set, started up.
std::unique_ptr<GameHarness> Start(Boot b = {}) {
  HarnessOptions o;
  o.device.systemLanguage = b.systemLanguage;
  o.store = std::move(b.store);
  auto h = std::make_unique<GameHarness>(std::move(o));
  // The scene is edited as a document before it is loaded, since the version rule has already run
  // by the time Start returns.
  engine::Json doc = h->MainSceneDocument();
  for (auto& root : doc["roots"]) {
    // The build's version is a field of the root's first component, so this relies on
    // ApplicationController standing first in that list.
    if (root["name"] == "ApplicationController") root["components"][0]["setVersionNo"] = b.setVersionNo;
  }
  // The notebook writes its own key at start; the counts here are of the game state alone.
  auto& roots = doc["roots"];
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if ((*it)["name"] == "ScreenShotController") {
      roots.erase(it);
      // erase makes the iterator invalid, so the loop must stop here and not go on to ++it.
      break;
    }
  }
  EXPECT_TRUE(h->LoadSceneDocument(doc, "ManagerScene"));
  // One frame lets the start-up code run before a test looks at the state.
  h->Frames(1);
  return h;
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(SaveStoreTest, FirstStartTakesDefaultsAndWritesOnlyTheVersion) {
  // The system language is Japanese, so a language left at the plain default of 0 would be
  // noticed.
  auto h = Start({.systemLanguage = engine::SystemLanguage::Japanese});
  EXPECT_EQ(App::soundOn, Const::Sound::SOUND_ON);
  EXPECT_EQ(App::musicVolume, 1.0f);
  EXPECT_EQ(App::effectVolume, 1.0f);
  EXPECT_EQ(App::saveGameOn, Const::SaveGame::DATA_NASHI);
  for (int e = 0; e < App::kEventCount; ++e) EXPECT_FALSE(App::eventInfo[e]) << e;
  for (int i = 0; i < App::kItemCount; ++i) EXPECT_EQ(App::itemInfo[i], Const::ItemInfo::NO_ITEM) << i;
  // 99 marks an empty slot; 0 cannot, because it is a valid item number.
  for (int s = 0; s < App::kSlotCount; ++s) EXPECT_EQ(App::itemTBL[s], 99) << s;
  for (int k = 0; k < App::kKeyCount; ++k) EXPECT_EQ(App::keyPos[k], Const::KeyPos::EMPTY) << k;
  EXPECT_EQ(App::utsuwaItem1, 0);
  EXPECT_EQ(App::utsuwaItem2, 0);
  EXPECT_EQ(App::pachinkoTama, Const::PachinkoTama::NASHI);
  EXPECT_EQ(App::language, Const::Language::JAPANESE);
  EXPECT_EQ(h->engine().localization().language(), "ja");
  EXPECT_EQ(App::versionNo, 100);
  EXPECT_EQ(App::buildNo, 1);

  engine::MemoryStore& store = *h->memoryStore();
  // The version is the only key. The defaults above live in memory alone and are not written back.
  ASSERT_EQ(store.values().size(), 1u);
  EXPECT_EQ(store.GetInt("VersionNo"), 100);
  EXPECT_EQ(store.writes(), 1);
  EXPECT_EQ(store.unsavedWrites(), 0);
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The version never goes down. With 100 stored and 102 built, 102 is taken and written; with 105
// stored, 105 stays and nothing is written; with equal numbers there is nothing to write; with
// none stored, the built number is written.
TEST(SaveStoreTest, VersionIsTheLargerOfStoredAndBuilt) {
  struct Case {
    std::optional<int> stored;
    int built;
    int expected;
    int writes;
  };
  const Case cases[] = {{100, 102, 102, 1}, {105, 102, 105, 0}, {102, 102, 102, 0}, {std::nullopt, 102, 102, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored " + (c.stored ? std::to_string(*c.stored) : std::string("none")));
    auto store = c.stored ? SavedStore({{"VersionNo", *c.stored}}) : SavedStore({});
    auto h = Start({.store = std::move(store), .setVersionNo = c.built});
    EXPECT_EQ(App::versionNo, c.expected);
    EXPECT_EQ(h->memoryStore()->GetInt("VersionNo"), c.expected);
    EXPECT_EQ(h->memoryStore()->writes(), c.writes);
    EXPECT_EQ(h->memoryStore()->unsavedWrites(), 0);
  }
}

TEST(SaveStoreTest, DamagedStringsReadWhatTheyCan) {
  struct Case {
    const char* what;
    StoreEntry entry;
    std::function<void()> check;
  };
  // KeyPos is read as four fields of two characters. "0399990201" is cut to "03", "99", "99", "02"
  // and gives 3, 99, 99, 2. "03x907" gives "03", "x9", "07" and nothing, so the second and fourth
  // fields become 99, the empty value.
  const Case cases[] = {
      {"short EventInfo sets only its own flags", {"EventInfo", Repeat('1', 100)},
       [] {
         // Characters 0 to 99 are '1'; flags 100 to 127 have no character and stay unset.
         for (int e = 0; e < 128; ++e) EXPECT_EQ(App::eventInfo[e], e < 100) << e;
       }},
      {"non-digits in EventInfo read as unset, extra characters are ignored",
       {"EventInfo", "1x1" + Repeat('0', 125) + "111"},
       [] {
         EXPECT_TRUE(App::eventInfo[0]);
         EXPECT_FALSE(App::eventInfo[1]);
         EXPECT_TRUE(App::eventInfo[2]);
         // 3 + 125 characters fill flags 0 to 127, so flag 127 is the last '0'. The "111" behind
         // it must not shift into the range.
         EXPECT_FALSE(App::eventInfo[127]);
       }},
      {"a digit other than 1 is unset", {"HintInfo", "21" + Repeat('0', 126)},
       [] {
         EXPECT_FALSE(App::hintInfo[0]);
         EXPECT_TRUE(App::hintInfo[1]);
       }},
      {"AnswerInfo of the wrong type reads as absent", {"AnswerInfo", 1},
       [] {
         // The key holds an int where a string is expected, and no flag may be taken from it.
         for (int i = 0; i < 128; ++i) EXPECT_FALSE(App::answerInfo[i]) << i;
       }},
      {"ItemInfo: digits are states, others NO_ITEM", {"ItemInfo", "15a9"},
       [] {
         // Each character is one item's state: 1 and 5 are taken as they are, 'a' reads as
         // NO_ITEM, 9 is DELETE_ITEM, and item 4 lies past the end of the string.
         EXPECT_EQ(App::itemInfo[0], 1);
         EXPECT_EQ(App::itemInfo[1], 5);
         EXPECT_EQ(App::itemInfo[2], Const::ItemInfo::NO_ITEM);
         EXPECT_EQ(App::itemInfo[3], Const::ItemInfo::DELETE_ITEM);
         EXPECT_EQ(App::itemInfo[4], Const::ItemInfo::NO_ITEM);
       }},
      {"one-character UtsuwaItem", {"UtsuwaItem", "2"},
       [] {
         // The two characters are read independently, so a missing second one leaves the first
         // value in place.
         EXPECT_EQ(App::utsuwaItem1, 2);
         EXPECT_EQ(App::utsuwaItem2, 0);
       }},
      {"UtsuwaItem with a non-digit", {"UtsuwaItem", "x1"},
       [] {
         // A bad first character does not spoil the second.
         EXPECT_EQ(App::utsuwaItem1, 0);
         EXPECT_EQ(App::utsuwaItem2, 1);
       }},
      {"KeyPos of ten characters is read from its first eight", {"KeyPos", "0399990201"},
       [] { EXPECT_EQ(App::keyPos, (std::array<int, 4>{3, 99, 99, 2})); }},
      {"KeyPos fields that are not two digits are empty", {"KeyPos", "03x907"},
       [] { EXPECT_EQ(App::keyPos, (std::array<int, 4>{3, 99, 7, 99})); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new start for each case with a single damaged key, so each result comes from that key
    // alone.
    auto h = Start({.store = SavedStore({c.entry})});
    c.check();
    // The load goes on after a damaged key: the next keys still take their values.
    EXPECT_EQ(App::soundOn, Const::Sound::SOUND_ON);
    EXPECT_TRUE(h->Errors().empty());
  }
}

// A number the game cannot use is replaced in memory and reported in the log, but the store is
// left as it was.
TEST(SaveStoreTest, OutOfRangeSettingsAndSlotsAreNormalisedAtLoad) {
  auto h = Start({.store = SavedStore({{"Language", 12},
                                       {"SoundOn", 2},
                                       {"Item1", 60},
                                       {"Item2", -1},
                                       {"Item3", 59},
                                       {"Item4", 99},
                                       {"Item5", 0},
                                       {"Item6", 59}}),  // the item of Item3 again
                  .systemLanguage = engine::SystemLanguage::German});
  // 12 is past the last language, 11, so the choice falls back to the system language as if none
  // were stored.
  EXPECT_EQ(App::language, Const::Language::GERMAN);
  EXPECT_EQ(App::soundOn, Const::Sound::SOUND_ON);
  // Key Item1 belongs to slot 0, Item2 to slot 1 and so on. Items run from 0 to 59, so 60 and -1
  // both become 99, the empty slot.
  EXPECT_EQ(App::itemTBL[0], 99);
  EXPECT_EQ(App::itemTBL[1], 99);
  EXPECT_EQ(App::itemTBL[2], 59);
  // A stored 99 is a proper empty slot and not a bad number.
  EXPECT_EQ(App::itemTBL[3], 99);
  EXPECT_EQ(App::itemTBL[4], 0);
  // An item may lie in only one slot: the first slot holding 59 keeps it, and the repeat is
  // emptied.
  EXPECT_EQ(App::itemTBL[5], 99);
  for (const char* key : {"stored Language 12", "stored SoundOn 2", "stored Item1 60", "stored Item2 -1",
                          "stored Item6 59 repeats the item of Item3"}) {
    EXPECT_TRUE(h->LogContains(key)) << key;
  }
  // Normalising changes nothing in the store.
  EXPECT_EQ(h->memoryStore()->GetInt("Language"), 12);
  EXPECT_EQ(h->memoryStore()->GetInt("Item6"), 59);
  EXPECT_EQ(h->memoryStore()->writes(), 1);  // the version only

  // The other side of the bounds: 11 is the last valid language and 0 is a real sound setting, so
  // both must be kept.
  auto kept = Start({.store = SavedStore({{"Language", 11}, {"SoundOn", 0}})});
  EXPECT_EQ(App::language, Const::Language::ARABIC);
  EXPECT_EQ(App::soundOn, Const::Sound::SOUND_OFF);
  EXPECT_EQ(kept->engine().localization().language(), "ar");
}

// Numbers a save can hold but the game cannot use: each is read as its key's default (a volume
// as the nearest end of 0..1) with a warning naming the key and the value, and the store keeps
// what it holds.
TEST(SaveStoreTest, OutOfRangeSavedValuesReadAsDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row pairs the exact warning with one bad entry and the value it must read as. A volume
  // goes to the nearest end, so 1e30 becomes 1 and -3 becomes 0; NaN has no nearest end and
  // becomes the default, 1.
  const struct Case {
    const char* warning;
    StoreEntry entry;
    std::function<void()> check;
  } cases[] = {
      {"stored MusicVolume nan is not a number; read as 1", {"MusicVolume", nan},
       [] { EXPECT_EQ(App::musicVolume, 1.0f); }},
      {"stored EffectVolume 1e+30 is out of range 0..1; read as 1", {"EffectVolume", 1e30f},
       [] { EXPECT_EQ(App::effectVolume, 1.0f); }},
      {"stored MusicVolume -3 is out of range 0..1; read as 0", {"MusicVolume", -3.0f},
       [] { EXPECT_EQ(App::musicVolume, 0.0f); }},
      {"stored EffectVolume -inf is out of range 0..1; read as 0",
       {"EffectVolume", -std::numeric_limits<float>::infinity()}, [] { EXPECT_EQ(App::effectVolume, 0.0f); }},
      {"stored SaveGameOn 2 is out of range 0..1; read as 0", {"SaveGameOn", 2}, [] { EXPECT_EQ(App::saveGameOn, 0); }},
      {"stored SaveGameOn -1 is out of range 0..1; read as 0", {"SaveGameOn", -1}, [] { EXPECT_EQ(App::saveGameOn, 0); }},
      {"stored PachinkoTama 4 is out of range 0..3; read as 0", {"PachinkoTama", 4},
       [] { EXPECT_EQ(App::pachinkoTama, 0); }},
      {"stored UtsuwaItem 3 is out of range 0..2; read as 0", {"UtsuwaItem", "31"},
       [] {
         // "31" is two values: 3 is past 2 and becomes 0, while 1 is in range and stays.
         EXPECT_EQ(App::utsuwaItem1, 0);
         EXPECT_EQ(App::utsuwaItem2, 1);
       }},
      {"stored KeyPos 10 is out of range 0..9 (99 empty); read as 99", {"KeyPos", "10990099"},
       [] { EXPECT_EQ(App::keyPos, (std::array<int, 4>{99, 99, 0, 99})); }},
      {"stored ItemInfo state 6 of item 1 is not an item state; kept", {"ItemInfo", "16"},
       [] {
         EXPECT_EQ(App::itemInfo[0], 1);
         // Unlike the other rows, the odd state is reported but kept, so state 6 is still there
         // after the load.
         EXPECT_EQ(App::itemInfo[1], 6);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.first);
    auto h = Start({.store = SavedStore({c.entry})});
    c.check();
    // Exactly one line, so a bad value is reported once and not again by a later read.
    EXPECT_EQ(h->LogLines(c.warning).size(), 1u) << h->log().Text();
    // Compares the kind of value held and not the value itself, because NaN is not equal to NaN
    // and its row would fail.
    EXPECT_EQ(h->memoryStore()->values().at(c.entry.first).index(), c.entry.second.index());
    EXPECT_EQ(h->memoryStore()->writes(), 1);  // the version only
  }
  // In range, nothing is said.
  auto h = Start({.store = SavedStore({{"MusicVolume", 0.0f}, {"EffectVolume", 1.0f}, {"SaveGameOn", 1},
                                       {"PachinkoTama", 3}, {"UtsuwaItem", "22"}, {"KeyPos", "09990099"}})});
  // These values sit at the ends of their ranges: volumes 0 and 1, SaveGameOn 1, PachinkoTama 3,
  // UtsuwaItem 2, KeyPos 9 and 0. A bound that is off by one would show here.
  EXPECT_EQ(App::musicVolume, 0.0f);
  EXPECT_EQ(App::saveGameOn, 1);
  EXPECT_EQ(App::pachinkoTama, 3);
  EXPECT_EQ(App::utsuwaItem2, 2);
  EXPECT_EQ(App::keyPos, (std::array<int, 4>{9, 99, 0, 99}));
  // The warnings above begin with "stored", so this search finds any of them.
  EXPECT_TRUE(h->LogLines("stored").empty()) << h->log().Text();
}

// Plain Chinese counts as simplified, and an unknown language falls back to English.
TEST(SaveStoreTest, LanguageFromTheSystemLanguage) {
  using L = engine::SystemLanguage;
  const struct {
    L system;
    int language;
    const char* code;
  } cases[] = {
      {L::English, 0, "en"},  {L::Japanese, 1, "ja"},           {L::ChineseSimplified, 2, "zh-CN"},
      {L::Chinese, 2, "zh-CN"}, {L::ChineseTraditional, 3, "zh-TW"}, {L::Korean, 4, "ko"},
      {L::Spanish, 5, "es"},  {L::German, 6, "de"},             {L::French, 7, "fr"},
      {L::Russian, 8, "ru"},  {L::Italian, 9, "it"},            {L::Portuguese, 10, "pt"},
      {L::Arabic, 11, "ar"},  {L::Unknown, 0, "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto h = Start({.systemLanguage = c.system});
    EXPECT_EQ(App::language, c.language);
    EXPECT_EQ(h->engine().localization().language(), c.code);
    // The language taken from the system is not written, so it does not turn into a stored choice
    // that would win over the system language at the next start.
    EXPECT_FALSE(h->memoryStore()->HasKey("Language"));
  }
  // A stored choice wins over the system language.
  auto h = Start({.store = SavedStore({{"Language", 7}}), .systemLanguage = L::Japanese});
  // 7 is French, although the system language is Japanese.
  EXPECT_EQ(h->engine().localization().language(), "fr");
}

TEST(SaveStoreTest, EventSavesWriteOnlyOnChange) {
  auto h = Start();
  engine::MemoryStore& store = *h->memoryStore();
  // Start has already written the version; from here the counts are those of the calls below.
  store.ResetCounters();
  // at() throws when the string is absent or too short, so a missing save ends the test and does
  // not read as a cleared flag.
  auto savedFlag = [&](int e) { return store.GetString("EventInfo").value_or("").at(static_cast<std::size_t>(e)); };

  App::SaveEventInfoProc(5);
  EXPECT_EQ(store.writes(), 1);
  EXPECT_EQ(store.saves(), 1);
  // The whole table is written each time, one character for each of the 128 events, not just the
  // changed flag.
  ASSERT_EQ(store.GetString("EventInfo")->size(), 128u);
  EXPECT_EQ(savedFlag(5), '1');
  EXPECT_EQ(savedFlag(4), '0');

  App::SaveEventInfoProc(5);  // already set: nothing written
  App::SaveEventInfoProc(5, 5);
  EXPECT_EQ(store.writes(), 1);

  App::SaveEventInfoProc(5, 6);  // one of them is new
  // 5 was already set and 6 is new. One new flag is enough for a write, and the two together make
  // one write, not two.
  EXPECT_EQ(store.writes(), 2);
  App::SaveEventInfoProc(6, 5);
  App::SaveEventInfoProc(5, 6, 6);
  // With all the flags already set, neither their order nor a repeated number causes a write.
  EXPECT_EQ(store.writes(), 2);
  App::SaveEventInfoProc(5, 6, 0);
  // Only 0 is new among the three, and event 0 is a valid number.
  EXPECT_EQ(store.writes(), 3);
  EXPECT_EQ(savedFlag(0), '1');

  App::SaveEventInfoSetFalseProc(6);
  EXPECT_EQ(savedFlag(6), '0');
  App::SaveEventInfoSetFalseProc(6);  // already clear
  // Clearing 6 was the fourth write; clearing it again adds none.
  EXPECT_EQ(store.writes(), 4);
  EXPECT_EQ(store.unsavedWrites(), 0);

  // Numbers outside 0..127 are logged and ignored; the valid one of a pair still counts.
  App::SaveEventInfoProc(128);
  App::SaveEventInfoProc(-1);
  App::SaveEventInfoSetFalseProc(200);
  // None of the three bad numbers led to a write.
  EXPECT_EQ(store.writes(), 4);
  App::SaveEventInfoProc(300, 7);
  // 300 is dropped, but 7 is new and still goes to the store.
  EXPECT_EQ(store.writes(), 5);
  EXPECT_EQ(savedFlag(7), '1');
  // One error for each bad number: 128, -1, 200 and 300.
  EXPECT_EQ(h->Errors().size(), 4u);
  EXPECT_TRUE(h->LogContains("event 128 is out of range 0..127"));
}

TEST(SaveStoreTest, ItemSavesAndCheckedAccess) {
  auto h = Start();
  engine::MemoryStore& store = *h->memoryStore();
  store.ResetCounters();

  App::SetItemInfo(3, Const::ItemInfo::GET_ITEM);
  App::SetItemInfo(59, Const::ItemInfo::DELETE_ITEM);
  App::SaveItemInfoProc();
  // 60 characters, one for each item: item 3 is '1', item 59 is '9', and 55 zeros lie between them
  // (4 to 58).
  EXPECT_EQ(store.GetString("ItemInfo"), "0001" + Repeat('0', 55) + "9");
  App::SetItemTBL(19, 3);
  App::SaveItemTBLProc(19);
  // Slots count from 0 and keys from 1, so slot 19 is saved as Item20.
  EXPECT_EQ(store.GetInt("Item20"), 3);
  // Two writes for two save calls: the Set calls change memory only, and a change not followed by
  // its save call would be lost on exit.
  EXPECT_EQ(store.writes(), 2);
  EXPECT_EQ(store.saves(), 2);

  // Each bad number is logged and changes nothing.
  const auto before = App::itemInfo;
  const auto slotsBefore = App::itemTBL;
  // The calls go one step past the limits: 60 items, 20 slots, 128 flags and 4 keys, and -1 below
  // them. A getter answers with its empty value, while a setter must leave the state alone. A key
  // position is 0 to 9 or the empty value 99, so both 10 and 100 are refused.
  const std::function<void()> bad[] = {
      [] { EXPECT_EQ(App::GetItemInfo(60), Const::ItemInfo::NO_ITEM); },
      [] { App::SetItemInfo(-1, Const::ItemInfo::GET_ITEM); },
      [] { App::SetItemInfo(4, 7); },  // not an item state
      [] { EXPECT_EQ(App::GetItemTBL(20), 99); },
      [] { App::SetItemTBL(0, 60); },
      [] { App::SetItemTBL(-1, 3); },
      [] { App::SaveItemTBLProc(20); },
      [] { EXPECT_FALSE(App::GetEventInfo(128)); },
      [] { EXPECT_FALSE(App::GetHintInfo(-1)); },
      [] { App::SetAnswerInfo(128, true); },
      [] { EXPECT_EQ(App::GetKeyPos(4), Const::KeyPos::EMPTY); },
      [] { App::SetKeyPos(0, 100); },
      [] { App::SetKeyPos(0, 10); },  // past the cave door's slots
  };
  for (const auto& call : bad) call();
  EXPECT_EQ(App::itemInfo, before);
  EXPECT_EQ(App::itemTBL, slotsBefore);
  EXPECT_EQ(App::keyPos[0], Const::KeyPos::EMPTY);
  // One error for each call: a call that stays silent, or one that logs twice, upsets the count.
  EXPECT_EQ(h->Errors().size(), std::size(bad));
  // Still the two writes from above, so SaveItemTBLProc(20) did not create a key for a slot that
  // does not exist.
  EXPECT_EQ(store.writes(), 2);
}

TEST(SaveStoreTest, DeleteDataProcErasesProgressAndKeepsSettings) {
  // A save with a value under both progress and settings keys, chosen to differ from the defaults,
  // so that an erased value and a kept one can be told apart.
  auto h = Start({.store = SavedStore({{"VersionNo", 100},
                                       {"SoundOn", 0},
                                       {"MusicVolume", 0.25f},
                                       {"EffectVolume", 0.5f},
                                       {"Language", 4},
                                       {"SaveGameOn", 1},
                                       {"EventInfo", "1111"},
                                       {"ItemInfo", "0101"},
                                       {"Item1", 1},
                                       {"Item2", 3},
                                       {"HintInfo", "1"},
                                       {"AnswerInfo", "1"},
                                       {"UtsuwaItem", "12"},
                                       {"PachinkoTama", 2},
                                       {"KeyPos", "01020304"},
                                       {"ThumbnailInfo", "1000"},
                                       {"SaveEventInfo", "1"}})});
  // These two are not in the store above; they are set by hand to show that the erase also clears
  // state held only in memory.
  App::shikakePass["lock"] = "12";
  App::onDispHint = true;
  // Makes sure the save was really loaded, since the check for false after the erase would pass on
  // an empty state too.
  ASSERT_TRUE(App::eventInfo[3]);
  ASSERT_TRUE(h->Send("ApplicationController", "DeleteDataProc"));

  engine::MemoryStore& store = *h->memoryStore();
  for (const char* gone : {"SaveGameOn", "EventInfo", "ItemInfo", "Item1", "Item2", "HintInfo", "AnswerInfo",
                           "UtsuwaItem", "PachinkoTama", "KeyPos"}) {
    EXPECT_FALSE(store.HasKey(gone)) << gone;
  }
  // ThumbnailInfo and SaveEventInfo stay although they are not settings: despite its name,
  // SaveEventInfo is a different key from EventInfo and must not go with it.
  for (const char* kept : {"VersionNo", "SoundOn", "MusicVolume", "EffectVolume", "Language", "ThumbnailInfo",
                           "SaveEventInfo"}) {
    EXPECT_TRUE(store.HasKey(kept)) << kept;
  }
  EXPECT_EQ(store.unsavedWrites(), 0);
  // Goes back to what was last saved, so a removal that was never saved would bring EventInfo
  // back.
  store.Reopen();  // what a crash right now would leave
  EXPECT_FALSE(store.HasKey("EventInfo"));

  // The store and the memory are cleared separately, so the running game must show the defaults
  // too, without a restart.
  EXPECT_EQ(App::saveGameOn, Const::SaveGame::DATA_NASHI);
  EXPECT_FALSE(App::eventInfo[3]);
  EXPECT_EQ(App::itemInfo[1], Const::ItemInfo::NO_ITEM);
  EXPECT_EQ(App::itemTBL[0], 99);
  EXPECT_FALSE(App::hintInfo[0]);
  EXPECT_FALSE(App::answerInfo[0]);
  EXPECT_EQ(App::utsuwaItem1, 0);
  EXPECT_EQ(App::pachinkoTama, Const::PachinkoTama::NASHI);
  EXPECT_EQ(App::keyPos, (std::array<int, 4>{99, 99, 99, 99}));
  EXPECT_TRUE(App::shikakePass.empty());
  EXPECT_FALSE(App::onDispHint);
  // Settings stay as loaded.
  EXPECT_EQ(App::soundOn, Const::Sound::SOUND_OFF);
  // 0.25 has an exact float form, so comparing with == is sound here.
  EXPECT_EQ(App::musicVolume, 0.25f);
  EXPECT_EQ(App::language, Const::Language::KOREAN);
}

TEST(SaveStoreTest, ProgressSurvivesARestartOnTheSqliteStore) {
  // The clock's tick count in the name keeps separate runs from sharing a directory and finding
  // each other's save.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("escape-save-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "save.db";
  // Declared outside both blocks because the stores opened with it must not outlive it.
  engine::Log openLog;
  {
    HarnessOptions o;
    o.store = engine::OpenSqliteStore(file, openLog);
    ASSERT_NE(o.store, nullptr);
    GameHarness h(std::move(o));
    ASSERT_TRUE(h.Boot());
    // Each kind of progress is changed and then saved by its own call. The block's end then
    // destroys the harness, which was given the store, so the second block opens the same file
    // anew.
    App::SaveEventInfoProc(3);
    App::SetItemInfo(1, Const::ItemInfo::GET_ITEM);
    App::SaveItemInfoProc();
    App::SetItemTBL(0, 1);
    App::SaveItemTBLProc(0);
  }
  {
    HarnessOptions o;
    o.store = engine::OpenSqliteStore(file, openLog);
    ASSERT_NE(o.store, nullptr);
    GameHarness h(std::move(o));
    ASSERT_TRUE(h.Boot());
    EXPECT_TRUE(h.event(3));
    // Event 4 was never set, so it shows that the load restores single flags and does not just set
    // them all.
    EXPECT_FALSE(h.event(4));
    EXPECT_EQ(h.item(1), Const::ItemInfo::GET_ITEM);
    EXPECT_EQ(App::itemTBL[0], 1);
    // An untouched slot still reads as empty after the restart.
    EXPECT_EQ(App::itemTBL[1], 99);
    EXPECT_EQ(App::versionNo, 100);
  }
  // Both harnesses are gone by now, so the database file is no longer in use when its directory is
  // removed.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
