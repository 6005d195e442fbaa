/*
 * Holds the game-wide state as static members, loads and saves it as compact text in the engine's
 * store, and runs start-up plus the full-screen fades and flashes. Awake binds the engine that the
 * static operations use for storage and reporting, then Start loads the stored values, applies the
 * language and sends the messages that open the title. Progress is encoded by position, so array
 * sizes and index meanings are part of the save format. Checked setters change memory, and
 * separate save methods write it. Bad numbers are reported and ignored or replaced by a default,
 * so damaged data does not stop play.
 */
#include "game/core/application_controller.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"
#include "engine/services/localization.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/consent_check.hpp"
#include "game/core/const.hpp"
#include "game/core/get_aspect.hpp"

namespace game {

using Key = Const::PlayerPrefsKey;

bool ApplicationController::onDebugMode = false;
bool ApplicationController::m_OnDispButtonArea = false;
int ApplicationController::versionNo = 0;
int ApplicationController::buildNo = 0;
int ApplicationController::soundOn = 0;
int ApplicationController::language = 0;
float ApplicationController::musicVolume = 0;
float ApplicationController::effectVolume = 0;
bool ApplicationController::onNewGame = false;
int ApplicationController::saveGameOn = 0;
bool ApplicationController::onAspect34 = false;
bool ApplicationController::onAspect919 = false;
bool ApplicationController::onAspect12 = false;
bool ApplicationController::onAspect4159 = false;
bool ApplicationController::onAspect23 = false;
bool ApplicationController::onMoveLock = false;
std::array<bool, ApplicationController::kEventCount> ApplicationController::eventInfo{};
std::array<int, ApplicationController::kItemCount> ApplicationController::itemInfo{};
std::array<int, ApplicationController::kSlotCount> ApplicationController::itemTBL{};
std::array<bool, ApplicationController::kHintCount> ApplicationController::hintInfo{};
std::array<bool, ApplicationController::kHintCount> ApplicationController::answerInfo{};
int ApplicationController::hintNo = 0;
int ApplicationController::nowScreenNo = 0;
int ApplicationController::beforeScreenNo = 0;
int ApplicationController::moveScreenButton = 0;
bool ApplicationController::onDispHint = false;
bool ApplicationController::onDispAnswer = false;
std::map<std::string, std::string> ApplicationController::shikakePass;
bool ApplicationController::onGDPR = false;
bool ApplicationController::onDispConsentForm = false;
int ApplicationController::utsuwaItem1 = 0;
int ApplicationController::utsuwaItem2 = 0;
int ApplicationController::pachinkoTama = 0;
std::array<int, ApplicationController::kKeyCount> ApplicationController::keyPos{};
// Null until Bind runs. The static operations test it through boundEngine(), so helpers stay
// callable without an engine: reports then go to the error stream and saves are skipped.
engine::Engine* ApplicationController::engine_ = nullptr;

// The initialisers are positional, so both key sets must list their keys in the same field order.
// That shared layout lets LoadProgress and WriteProgress work on either set. DataLoadProc reads
// this one, and the individual save methods write under the same keys.
const ApplicationController::ProgressKeys ApplicationController::kLiveKeys{
    Key::EventInfo, Key::ItemInfo, Key::Item, Key::HintInfo, Key::AnswerInfo, Key::UtsuwaItem, Key::PachinkoTama,
    Key::KeyPos};
// Separate key names keep this copy of the progress apart from the live one. DeleteDataProc does
// not erase these keys.
const ApplicationController::ProgressKeys ApplicationController::kSnapshotKeys{
    Key::SaveEventInfo, Key::SaveItemInfo, Key::SaveItem, Key::SaveHintInfo, Key::SaveAnswerInfo, Key::SaveUtsuwaItem,
    Key::SavePachinkoTama, Key::SaveKeyPos};

namespace {

// Where the class-wide operations report; without a bound engine (a unit test of a helper)
// the report goes to the error stream so that it is never lost.
void Report(engine::LogLevel level, const std::string& text) {
  if (engine::Engine* e = ApplicationController::boundEngine()) {
    e->log().Write(level, text);
  } else {
    std::cerr << "ApplicationController: " << text << '\n';
  }
}

// Logs an out-of-range number and answers false.
bool InRange(int value, int count, const char* what, const char* where) {
  // The upper bound is exclusive: with a count of 10, value 9 passes and 10 is reported as outside
  // 0..9. Callers rely on this test before casting the number to an unsigned index, where a
  // negative would turn into a huge one.
  if (value >= 0 && value < count) return true;
  Report(engine::LogLevel::Error, std::string(where) + ": " + what + " " + std::to_string(value) +
                                      " is out of range 0.." + std::to_string(count - 1) + "; ignored");
  return false;
}

// Answers null after reporting when no engine is bound, so callers must test the result. The store
// belongs to the engine, and the pointer must not be kept beyond the binding.
engine::Store* BoundStore(const char* where) {
  if (engine::Engine* e = ApplicationController::boundEngine()) return &e->store();
  Report(engine::LogLevel::Error, std::string(where) + ": no engine bound; nothing saved");
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The cave exit door has key slots 0..9; anything else would index past them.
bool IsKeySlot(int slot) { return (slot >= 0 && slot <= 9) || slot == Const::KeyPos::EMPTY; }

// The bar stores the empty marker in the same integer as an item number, so a check with IsItemNo
// alone would refuse to clear a slot.
bool IsBarValue(int itemNo) {
  return ApplicationController::IsItemNo(itemNo) || itemNo == ApplicationController::kEmptySlot;
}

void WarnMalformed(std::string_view key, std::size_t length, std::size_t expected) {
  Report(engine::LogLevel::Warning, "stored " + std::string(key) + " is malformed (" + std::to_string(length) +
                                        " characters, " + std::to_string(expected) +
                                        " digits expected); unreadable positions take their default");
}

// "0"/"1" per flag; a missing or non-digit position reads as unset, extra characters are ignored.
template <std::size_t N>
void LoadFlags(const engine::Store& store, std::string_view key, std::array<bool, N>& flags) {
  // Clearing first means a missing key leaves the whole array unset instead of keeping flags from
  // an earlier load.
  flags.fill(false);
  const auto text = store.GetString(key);
  if (!text) return;
  // Only text that is too short counts as malformed here. Longer text still fills each flag, so
  // its surplus is dropped without a warning.
  bool malformed = text->size() < N;
  for (std::size_t i = 0; i < N && i < text->size(); ++i) {
    const char c = (*text)[i];
    if (!IsDigit(c)) malformed = true;
    // Just '1' sets a flag. With four flags, "1x1" gives true, false, true, false and one warning,
    // for both the 'x' and the missing fourth position. A digit such as '7' reads as unset without
    // a warning.
    flags[i] = c == '1';
  }
  if (malformed) WarnMalformed(key, text->size(), N);
}

// A stored number outside what its key can hold reads as the key's default.
int Checked(std::string_view key, int value, bool valid, std::string_view range, int fallback) {
  // The caller decides validity and passes the range merely as text for the message, so a changed
  // limit has to be changed in both arguments.
  if (valid) return value;
  Report(engine::LogLevel::Warning, "stored " + std::string(key) + " " + std::to_string(value) + " is out of range " +
                                        std::string(range) + "; read as " + std::to_string(fallback));
  return fallback;
}

// A volume is 0..1: a missing number (NaN, which is also how a null reads) is full volume, and
// anything else outside the range is its nearest end. std::clamp would let NaN through.
float LoadVolume(const engine::Store& store, std::string_view key) {
  // A missing key gives 1, full volume, which passes the range test without a warning.
  const float v = store.GetFloat(key, 1.0f);
  // Both comparisons are false for NaN, so it falls through to the isnan test below. For example,
  // 1.5 reads as 1, -0.2 as 0 and NaN as 1.
  if (v >= 0.0f && v <= 1.0f) return v;
  const float read = std::isnan(v) ? 1.0f : (v < 0.0f ? 0.0f : 1.0f);
  std::ostringstream text;
  text << "stored " << key << " " << v << " is " << (std::isnan(v) ? "not a number" : "out of range 0..1")
       << "; read as " << read;
  Report(engine::LogLevel::Warning, text.str());
  return read;
}

template <std::size_t N>
std::string EncodeFlags(const std::array<bool, N>& flags) {
  // Position i of the text is flag i, the layout LoadFlags reads back. Reordering the indices
  // would change the meaning of existing saves.
  std::string out(N, '0');
  for (std::size_t i = 0; i < N; ++i) out[i] = flags[i] ? '1' : '0';
  return out;
}

// A whole flag array under its key, then a save.
template <std::size_t N>
void SaveFlags(const char* where, std::string_view key, const std::array<bool, N>& flags) {
  engine::Store* store = BoundStore(where);
  if (!store) return;
  store->SetString(key, EncodeFlags(flags));
  store->Save();
}

// Two decimal digits per key slot, in key order ("99" for a key out of the door).
std::string KeyPosText() {
  // Keys have no separators, so each must take exactly two characters. Slots 3 and 99 become
  // "0399"; writing 3 as a single digit would shift each key after it.
  const auto& keyPos = ApplicationController::keyPos;
  std::string slots;
  for (std::size_t k = 0; k < keyPos.size(); ++k) {
    int slot = keyPos[k];
    if (!IsKeySlot(slot)) {
      Report(engine::LogLevel::Error, "key " + std::to_string(k) + " has slot " + std::to_string(slot) +
                                          "; written as 99");
      // Only the local copy is replaced, so the text stays readable while keyPos keeps its odd
      // value in memory.
      slot = Const::KeyPos::EMPTY;
    }
    slots += static_cast<char>('0' + slot / 10);
    slots += static_cast<char>('0' + slot % 10);
  }
  return slots;
}

// One decimal digit per item state, in item order.
std::string EncodeItemInfo() {
  const auto& itemInfo = ApplicationController::itemInfo;
  // The text starts as all zeros, so a state that does not fit one digit keeps '0' at its position
  // and the length remains one character per item.
  std::string text(itemInfo.size(), '0');
  for (std::size_t i = 0; i < itemInfo.size(); ++i) {
    const int state = itemInfo[i];
    if (state >= 0 && state <= 9) {
      text[i] = static_cast<char>('0' + state);
    } else {
      // One digit per item: anything else would shift every later item.
      Report(engine::LogLevel::Error, "item " + std::to_string(i) + " has state " + std::to_string(state) +
                                          "; saved as 0");
    }
  }
  return text;
}

// The decimal digit of a one-digit field; anything else is written as 0.
char Digit(int value, const char* field) {
  if (value >= 0 && value <= 9) return static_cast<char>('0' + value);
  Report(engine::LogLevel::Error, std::string(field) + " " + std::to_string(value) +
                                      " is not one digit; written as 0");
  return '0';
}

}  // namespace

std::string ApplicationController::EventInfoText() { return EncodeFlags(eventInfo); }
std::string ApplicationController::ItemInfoText() { return EncodeItemInfo(); }

void ApplicationController::Describe(engine::TypeInfo<ApplicationController>& t) {
  // The strings are the names under which settings and messages are looked up, so they must match
  // the data and the senders that use them. Renaming a C++ method does not require renaming its
  // string, as the two entries with an On prefix show.
  t.Setting("setVersionNo", &ApplicationController::setVersionNo);
  t.Setting("setBuildNo", &ApplicationController::setBuildNo);
  t.Setting("m_OnDebug", &ApplicationController::m_OnDebug);
  t.Message("NoSaveGameDataInit", &ApplicationController::OnNoSaveGameDataInit);
  t.Message("DeleteDataProc", &ApplicationController::OnDeleteDataProc);
  t.Message("FadeOut", &ApplicationController::FadeOut);
  t.Message("FadeIn", &ApplicationController::FadeIn);
  t.Message("FlashOut", &ApplicationController::FlashOut);
  t.Message("FlashIn", &ApplicationController::FlashIn);
  t.Message("CallbackRequestTrackingAuthorization", &ApplicationController::CallbackRequestTrackingAuthorization);
}

// Statics outlive any one controller, so a fresh run in the same process needs them put back to
// their initial values. A new static member needs a line here too. The engine binding is left
// alone. Bar slots and key positions become 0 here, not the empty marker 99, which LoadProgress or
// DeleteDataProc puts in.
void ApplicationController::ResetStaticState() {
  onDebugMode = false;
  m_OnDispButtonArea = false;
  versionNo = 0;
  buildNo = 0;
  soundOn = 0;
  language = 0;
  musicVolume = 0;
  effectVolume = 0;
  onNewGame = false;
  saveGameOn = 0;
  onAspect34 = onAspect919 = onAspect12 = onAspect4159 = onAspect23 = false;
  onMoveLock = false;
  eventInfo.fill(false);
  itemInfo.fill(0);
  itemTBL.fill(0);
  hintInfo.fill(false);
  answerInfo.fill(false);
  hintNo = 0;
  nowScreenNo = 0;
  beforeScreenNo = 0;
  moveScreenButton = 0;
  onDispHint = false;
  onDispAnswer = false;
  shikakePass.clear();
  onGDPR = false;
  onDispConsentForm = false;
  utsuwaItem1 = 0;
  utsuwaItem2 = 0;
  pachinkoTama = 0;
  keyPos.fill(0);
}

// Stores a plain pointer without taking ownership, so the engine must stay alive until Unbind. A
// later call replaces the earlier binding.
void ApplicationController::Bind(engine::Engine& engine) { engine_ = &engine; }

void ApplicationController::Unbind(const engine::Engine* engine) {
  // Clears the binding only if it still points at this engine. If another engine has been bound
  // meanwhile, a late Unbind from the old one must not cut it off.
  if (engine_ == engine) engine_ = nullptr;
}

// ---- checked access ---------------------------------------------------------------------

bool ApplicationController::IsItemState(int state) {
  // DELETE_ITEM is tested apart from the range because it does not belong to the consecutive
  // states from NO_ITEM to ZOOM_ITEM.
  return (state >= Const::ItemInfo::NO_ITEM && state <= Const::ItemInfo::ZOOM_ITEM) ||
         state == Const::ItemInfo::DELETE_ITEM;
}

bool ApplicationController::GetEventInfo(int eventNo) {
  // The && keeps the array from being indexed when the range test fails, so a bad event number
  // reads as an event that has not happened.
  return InRange(eventNo, kEventCount, "event", "GetEventInfo") && eventInfo[static_cast<std::size_t>(eventNo)];
}

int ApplicationController::GetItemInfo(int itemNo) {
  if (!InRange(itemNo, kItemCount, "item", "GetItemInfo")) return Const::ItemInfo::NO_ITEM;
  return itemInfo[static_cast<std::size_t>(itemNo)];
}

// Changes memory only; SaveItemInfoProc makes it last. A rejected number or state leaves the old
// state in place.
void ApplicationController::SetItemInfo(int itemNo, int state) {
  if (!InRange(itemNo, kItemCount, "item", "SetItemInfo")) return;
  if (!IsItemState(state)) {
    Report(engine::LogLevel::Error, "SetItemInfo: state " + std::to_string(state) + " of item " +
                                        std::to_string(itemNo) + " is not an item state; ignored");
    return;
  }
  itemInfo[static_cast<std::size_t>(itemNo)] = state;
}

int ApplicationController::GetItemTBL(int slot) {
  // A slot number outside the bar reads as an empty slot, so a caller does not mistake it for an
  // item.
  if (!InRange(slot, kSlotCount, "bar slot", "GetItemTBL")) return kEmptySlot;
  return itemTBL[static_cast<std::size_t>(slot)];
}

// Checks the number but does not look for the same item in other slots, so a caller moving an item
// must clear its old slot. SaveItemTBLProc then stores one slot at a time, so a move needs a save
// for both.
void ApplicationController::SetItemTBL(int slot, int itemNo) {
  if (!InRange(slot, kSlotCount, "bar slot", "SetItemTBL")) return;
  if (!IsBarValue(itemNo)) {
    Report(engine::LogLevel::Error, "SetItemTBL: item " + std::to_string(itemNo) +
                                        " is neither an item number nor 99; ignored");
    return;
  }
  itemTBL[static_cast<std::size_t>(slot)] = itemNo;
}

bool ApplicationController::GetHintInfo(int no) {
  return InRange(no, kHintCount, "hint", "GetHintInfo") && hintInfo[static_cast<std::size_t>(no)];
}

void ApplicationController::SetHintInfo(int no, bool shown) {
  if (InRange(no, kHintCount, "hint", "SetHintInfo")) hintInfo[static_cast<std::size_t>(no)] = shown;
}

bool ApplicationController::GetAnswerInfo(int no) {
  return InRange(no, kHintCount, "hint", "GetAnswerInfo") && answerInfo[static_cast<std::size_t>(no)];
}

void ApplicationController::SetAnswerInfo(int no, bool shown) {
  if (InRange(no, kHintCount, "hint", "SetAnswerInfo")) answerInfo[static_cast<std::size_t>(no)] = shown;
}

int ApplicationController::GetKeyPos(int keyNo) {
  if (!InRange(keyNo, kKeyCount, "key", "GetKeyPos")) return Const::KeyPos::EMPTY;
  return keyPos[static_cast<std::size_t>(keyNo)];
}

// Accepts 0..9, or 99 for a key that is out of the door. Two keys may be given the same slot as
// far as this check goes, and SaveKeyPosProc is needed to store the change.
void ApplicationController::SetKeyPos(int keyNo, int slot) {
  if (!InRange(keyNo, kKeyCount, "key", "SetKeyPos")) return;
  if (!IsKeySlot(slot)) {
    Report(engine::LogLevel::Error, "SetKeyPos: key slot " + std::to_string(slot) + " of key " +
                                        std::to_string(keyNo) + " is neither 0..9 nor 99; ignored");
    return;
  }
  keyPos[static_cast<std::size_t>(keyNo)] = slot;
}

// ---- load, erase, saves -----------------------------------------------------------------

void ApplicationController::DataLoadProc() {
  engine::Store& store = engine().store();

  // The store never holds a version lower than the running build's.
  if (const auto stored = store.GetInt(Key::VersionNo)) {
    // The higher number wins. With 5 stored and a build of 7, 7 is used and written back; with 9
    // stored and a build of 7, versionNo stays 9 and nothing is written.
    versionNo = *stored;
    if (versionNo < setVersionNo) {
      versionNo = setVersionNo;
      store.SetInt(Key::VersionNo, versionNo);
      store.Save();
    }
  } else {
    versionNo = setVersionNo;
    store.SetInt(Key::VersionNo, versionNo);
    store.Save();
  }
  // Unlike the version, the build number is taken straight from the setting and is not stored.
  buildNo = setBuildNo;

  soundOn = store.GetInt(Key::SoundOn, Const::Sound::SOUND_ON);
  if (soundOn != Const::Sound::SOUND_OFF && soundOn != Const::Sound::SOUND_ON) {
    Report(engine::LogLevel::Warning, "stored SoundOn " + std::to_string(soundOn) + " is not 0 or 1; sound on");
    soundOn = Const::Sound::SOUND_ON;
  }
  musicVolume = LoadVolume(store, Key::MusicVolume);
  effectVolume = LoadVolume(store, Key::EffectVolume);
  // Read as a plain integer first so that a value such as 5 is reported and treated as no saved
  // game, instead of passing as true.
  const int saved = store.GetInt(Key::SaveGameOn, Const::SaveGame::DATA_NASHI);
  saveGameOn = Checked(Key::SaveGameOn, saved, saved == 0 || saved == 1, "0..1", Const::SaveGame::DATA_NASHI);

  LoadProgress(store, kLiveKeys);

  const auto storedLanguage = store.GetInt(Key::Language);
  // Both ends are tested because the number later picks a language code. A missing key is normal
  // on a first run and falls to the system language quietly, while a stored but invalid number
  // also logs a warning.
  if (storedLanguage && *storedLanguage >= Const::Language::ENGLISH && *storedLanguage <= Const::Language::ARABIC) {
    language = *storedLanguage;
  } else {
    if (storedLanguage) {
      Report(engine::LogLevel::Warning, "stored Language " + std::to_string(*storedLanguage) +
                                            " is out of range 0..11; taken from the system language");
    }
    // Derived, not written: the language board saves the player's own choice.
    language = LanguageFromSystem(engine().device().systemLanguage);
  }

  store.Save();
}

// Replaces the whole progress in memory with what is stored under the given keys. Each field is
// first set to its empty value and then overlaid with the readable parts, so nothing from the
// previous progress survives and one damaged field does not spoil the others. It does not write to
// the store.
void ApplicationController::LoadProgress(const engine::Store& store, const ProgressKeys& keys) {
  LoadFlags(store, keys.eventInfo, eventInfo);

  itemInfo.fill(Const::ItemInfo::NO_ITEM);
  if (const auto text = store.GetString(keys.itemInfo)) {
    bool malformed = text->size() < itemInfo.size();
    for (std::size_t i = 0; i < itemInfo.size() && i < text->size(); ++i) {
      const char c = (*text)[i];
      if (!IsDigit(c)) {
        malformed = true;
        // The item keeps the NO_ITEM set by the fill above, and reading goes on, since one bad
        // character does not move the positions after it.
        continue;
      }
      itemInfo[i] = c - '0';
      // No state has these digits; they are kept as read, so that nothing is lost on the next save.
      if (!IsItemState(itemInfo[i])) {
        Report(engine::LogLevel::Warning, "stored " + std::string(keys.itemInfo) + " state " + std::string(1, c) +
                                              " of item " + std::to_string(i) + " is not an item state; kept");
      }
    }
    if (malformed) WarnMalformed(keys.itemInfo, text->size(), itemInfo.size());
  }

  for (std::size_t i = 0; i < itemTBL.size(); ++i) {
    itemTBL[i] = kEmptySlot;
    if (const auto v = store.GetInt(keys.items[i])) {
      // Searches only the slots already filled in this loop. They hold accepted items or the empty
      // marker, so an invalid stored number finds no match and reaches the last branch.
      const auto earlier = std::find(itemTBL.begin(), itemTBL.begin() + static_cast<std::ptrdiff_t>(i), *v);
      // The empty marker is exempt because several slots may be empty at once. If an earlier slot
      // took item 7 and this one also stores 7, the earlier slot keeps it and this one stays
      // empty.
      if (*v != kEmptySlot && earlier != itemTBL.begin() + static_cast<std::ptrdiff_t>(i)) {
        // One slot per item: the bar would otherwise show it twice.
        Report(engine::LogLevel::Warning, "stored " + std::string(keys.items[i]) + " " + std::to_string(*v) +
                                              " repeats the item of " +
                                              std::string(keys.items[static_cast<std::size_t>(earlier - itemTBL.begin())]) +
                                              "; slot empty");
      } else if (IsBarValue(*v)) {
        itemTBL[i] = *v;
      } else {
        Report(engine::LogLevel::Warning, "stored " + std::string(keys.items[i]) + " " + std::to_string(*v) +
                                              " is neither an item number nor 99; slot empty");
      }
    }
  }

  LoadFlags(store, keys.hintInfo, hintInfo);
  LoadFlags(store, keys.answerInfo, answerInfo);

  utsuwaItem1 = 0;
  utsuwaItem2 = 0;
  if (const auto text = store.GetString(keys.utsuwaItem)) {
    // The two digits are judged separately, so a bad one does not discard the other: "1x" gives 1
    // and 0 with a malformed warning.
    const bool ok0 = text->size() > 0 && IsDigit((*text)[0]);
    const bool ok1 = text->size() > 1 && IsDigit((*text)[1]);
    // A readable digit above 2 is treated as out of range, not as malformed. "15" therefore gives
    // 1 for the first item and 0 for the second.
    const auto bowl = [&keys](int digit) { return Checked(keys.utsuwaItem, digit, digit <= 2, "0..2", 0); };
    if (ok0) utsuwaItem1 = bowl((*text)[0] - '0');
    if (ok1) utsuwaItem2 = bowl((*text)[1] - '0');
    if (!ok0 || !ok1) WarnMalformed(keys.utsuwaItem, text->size(), 2);
  }

  const int ammunition = store.GetInt(keys.pachinkoTama, Const::PachinkoTama::NASHI);
  pachinkoTama = Checked(keys.pachinkoTama, ammunition,
                         ammunition >= Const::PachinkoTama::NASHI && ammunition <= Const::PachinkoTama::ISHI, "0..3",
                         Const::PachinkoTama::NASHI);

  keyPos.fill(Const::KeyPos::EMPTY);
  if (const auto text = store.GetString(keys.keyPos)) {
    bool malformed = false;
    for (std::size_t k = 0; k < keyPos.size(); ++k) {
      // Key k owns characters 2k and 2k+1. For key 1 these are 2 and 3, so "0399" puts key 0 in
      // slot 3 and key 1 at 99, out of the door.
      const std::size_t at = 2 * k;
      // Testing at + 1 covers both characters, so text of odd length cannot be read past its end.
      // A key with an incomplete or unreadable pair stays empty.
      if (at + 1 < text->size() && IsDigit((*text)[at]) && IsDigit((*text)[at + 1])) {
        const int slot = ((*text)[at] - '0') * 10 + ((*text)[at + 1] - '0');
        // Two digits can spell numbers that are not slots, such as 42. Those are reported and read
        // as empty.
        keyPos[k] = Checked(keys.keyPos, slot, IsKeySlot(slot), "0..9 (99 empty)", Const::KeyPos::EMPTY);
      } else {
        malformed = true;
      }
    }
    if (malformed) WarnMalformed(keys.keyPos, text->size(), 2 * keyPos.size());
  }
}

// Writes the full progress in the layout LoadProgress reads, so a field added to one must be added
// to the other. It does not call Save, which leaves the caller to finish the batch with a single
// one.
void ApplicationController::WriteProgress(engine::Store& store, const ProgressKeys& keys) {
  store.SetString(keys.eventInfo, EncodeFlags(eventInfo));
  store.SetString(keys.itemInfo, ItemInfoText());
  for (std::size_t i = 0; i < itemTBL.size(); ++i) store.SetInt(keys.items[i], itemTBL[i]);
  store.SetString(keys.hintInfo, EncodeFlags(hintInfo));
  store.SetString(keys.answerInfo, EncodeFlags(answerInfo));
  store.SetString(keys.utsuwaItem, std::string{Digit(utsuwaItem1, "utsuwaItem1"), Digit(utsuwaItem2, "utsuwaItem2")});
  store.SetInt(keys.pachinkoTama, pachinkoTama);
  store.SetString(keys.keyPos, KeyPosText());
}

// Resets the state that LoadProgress and WriteProgress do not cover. Start and DeleteDataProc both
// call it, so a field that must not carry over into a new game belongs here if it is not stored.
void ApplicationController::NoSaveGameDataInit() {
  onDispHint = false;
  onDispAnswer = false;
  shikakePass.clear();
}

// Pairs each erased key with the reset of its value in memory, so that both agree without a
// reload. Sound, volume, language and version are settings rather than progress and are kept.
void ApplicationController::DeleteDataProc() {
  engine::Store* store = BoundStore("DeleteDataProc");
  // With no engine bound the erasing is skipped, but the values in memory are still reset.
  auto erase = [store](std::string_view key) {
    if (store) store->DeleteKey(key);
  };
  erase(Key::SaveGameOn);
  saveGameOn = Const::SaveGame::DATA_NASHI;
  erase(Key::EventInfo);
  eventInfo.fill(false);
  erase(Key::ItemInfo);
  itemInfo.fill(Const::ItemInfo::NO_ITEM);
  for (std::size_t i = 0; i < itemTBL.size(); ++i) {
    // The empty marker is needed here because 0 would not mean an empty slot.
    itemTBL[i] = kEmptySlot;
    erase(Key::Item[i]);
  }
  erase(Key::HintInfo);
  hintInfo.fill(false);
  erase(Key::AnswerInfo);
  answerInfo.fill(false);
  NoSaveGameDataInit();
  erase(Key::UtsuwaItem);
  utsuwaItem1 = 0;
  utsuwaItem2 = 0;
  erase(Key::PachinkoTama);
  pachinkoTama = Const::PachinkoTama::NASHI;
  erase(Key::KeyPos);
  keyPos.fill(Const::KeyPos::EMPTY);
  // One save after the whole batch, instead of one for each erased key.
  if (store) store->Save();
}

namespace {

// Sets each valid, unset event; saves only when one changed, so a flag is never written twice.
void SetEventsAndSave(std::initializer_list<int> events) {
  bool changed = false;
  for (int e : events) {
    // A bad number is skipped on its own; the remaining events in the list are still set.
    if (!InRange(e, ApplicationController::kEventCount, "event", "SaveEventInfoProc")) continue;
    bool& flag = ApplicationController::eventInfo[static_cast<std::size_t>(e)];
    if (!flag) {
      flag = true;
      changed = true;
    }
  }
  // Up to three events share one save. If 3 is already set and 5 is not, a call with both writes
  // the array once; repeating that call writes nothing.
  if (changed) ApplicationController::SavePlayerPrefsEventInfo();
}

}  // namespace

void ApplicationController::SaveEventInfoProc(int eventNo) { SetEventsAndSave({eventNo}); }

void ApplicationController::SaveEventInfoProc(int eventNo1, int eventNo2) {
  SetEventsAndSave({eventNo1, eventNo2});
}

void ApplicationController::SaveEventInfoProc(int eventNo1, int eventNo2, int eventNo3) {
  SetEventsAndSave({eventNo1, eventNo2, eventNo3});
}

void ApplicationController::SaveEventInfoSetFalseProc(int eventNo) {
  if (!InRange(eventNo, kEventCount, "event", "SaveEventInfoSetFalseProc")) return;
  bool& flag = eventInfo[static_cast<std::size_t>(eventNo)];
  // An event that is already unset needs no write, in the same way that setting one twice does
  // not.
  if (!flag) return;
  flag = false;
  SavePlayerPrefsEventInfo();
}

void ApplicationController::SavePlayerPrefsEventInfo() {
  SaveFlags("SavePlayerPrefsEventInfo", Key::EventInfo, eventInfo);
}

void ApplicationController::SaveHintInfoProc() { SaveFlags("SaveHintInfoProc", Key::HintInfo, hintInfo); }

void ApplicationController::SaveAnswerInfoProc() { SaveFlags("SaveAnswerInfoProc", Key::AnswerInfo, answerInfo); }

void ApplicationController::SaveItemInfoProc() {
  // The text is built before the store is looked up, so an item state that does not fit is
  // reported even when no engine is bound.
  const std::string text = ItemInfoText();
  engine::Store* store = BoundStore("SaveItemInfoProc");
  if (!store) return;
  store->SetString(Key::ItemInfo, text);
  store->Save();
}

void ApplicationController::SaveKeyPosProc() {
  const std::string text = KeyPosText();
  engine::Store* store = BoundStore("SaveKeyPosProc");
  if (!store) return;
  store->SetString(Key::KeyPos, text);
  store->Save();
}

// Stores a single slot under its own key, unlike the other arrays, which are written whole. The
// other slots keep whatever was last saved for them.
void ApplicationController::SaveItemTBLProc(int slot) {
  if (!InRange(slot, kSlotCount, "bar slot", "SaveItemTBLProc")) return;
  engine::Store* store = BoundStore("SaveItemTBLProc");
  if (!store) return;
  const auto i = static_cast<std::size_t>(slot);
  store->SetInt(Key::Item[i], itemTBL[i]);
  store->Save();
}

const char* ApplicationController::LanguageCode(int languageNo) {
  // The position in this table is the language number, so its order must follow Const::Language.
  // For example, number 1 gives "ja"; a number outside the table gives "en".
  static constexpr const char* kCodes[] = {"en", "ja", "zh-CN", "zh-TW", "ko", "es",
                                           "de", "fr", "ru",    "it",    "pt", "ar"};
  if (languageNo < 0 || languageNo >= static_cast<int>(std::size(kCodes))) return "en";
  return kCodes[languageNo];
}

int ApplicationController::LanguageFromSystem(engine::SystemLanguage systemLanguage) {
  using L = engine::SystemLanguage;
  switch (systemLanguage) {
    case L::Japanese: return Const::Language::JAPANESE;
    case L::ChineseSimplified: return Const::Language::CHINESE_SIMPLIFIED;
    // A system that reports Chinese without naming a script gets the simplified one.
    case L::Chinese: return Const::Language::CHINESE_SIMPLIFIED;
    case L::ChineseTraditional: return Const::Language::CHINESE_TRADITIONAL;
    case L::Korean: return Const::Language::KOREAN;
    case L::Spanish: return Const::Language::SPANISH;
    case L::German: return Const::Language::GERMAN;
    case L::French: return Const::Language::FRENCH;
    case L::Russian: return Const::Language::RUSSIAN;
    case L::Italian: return Const::Language::ITALIAN;
    case L::Portuguese: return Const::Language::PORTUGUESE;
    case L::Arabic: return Const::Language::ARABIC;
    // System languages without a translation fall back to English, so the result is a usable
    // language number for any input.
    default: return Const::Language::ENGLISH;
  }
}

// Applies the number held in language, so that must be loaded or chosen first. Nothing is stored
// here.
void ApplicationController::LocalizeProc() {
  engine::Engine* e = boundEngine();
  if (!e) {
    Report(engine::LogLevel::Error, "LocalizeProc: no engine bound");
    return;
  }
  e->localization().SetLanguage(LanguageCode(language));
}

// ---- start-up -----------------------------------------------------------------------------

void ApplicationController::Awake() {
  // Binding comes first because the static helpers find the log and the store through it,
  // including the ones DataLoadProc uses to report bad values.
  Bind(engine());
  // Both covers start with alpha 0 and let taps through, so the title is neither hidden nor
  // blocked before a fade is requested.
  m_FadeImage = FindCoverImage("FadeUICanvas/FadeImage", engine::Color{0, 0, 0, 0});
  m_FlashImage = FindCoverImage("FadeUICanvas/EscapeFlashImage", engine::Color{1, 1, 1, 0});
  // Either source is enough: the setting can turn debug mode on in a release build, but it cannot
  // turn it off in a debug build.
  onDebugMode = m_OnDebug || engine().device().isDebugBuild;
}

void ApplicationController::Start() {
  engine().device().multiTouchEnabled = false;
  SetAspect();
  // Must run before LocalizeProc, which reads the language, and before the messages below, so that
  // their receivers find the stored volumes and progress already in the static members.
  DataLoadProc();
  NoSaveGameDataInit();
  LocalizeProc();
  SendToTag("UIController", "DispTitle");
  SendToTag("AudioMixerController", "InitSoundVolume");
  // Comes after the title has been requested because the consent answer arrives through a callback
  // and may find the title object already there.
  InitAd();
  if (onDebugMode) SendToTag("UIController", "DispDebugUI");
  m_OnDispButtonArea = false;
}

void ApplicationController::OnDestroy() { Unbind(&engine()); }

// Assigns all five flags from one snapshot of the device, so values from an earlier call do not
// linger.
void ApplicationController::SetAspect() {
  const GetAspect aspect(engine().device());
  onAspect34 = aspect.CheckAspect34();
  onAspect4159 = aspect.CheckAspect4159();
  onAspect23 = aspect.CheckAspect23();
  onAspect919 = aspect.CheckAspect919();
  onAspect12 = aspect.CheckAspect12();
}

void ApplicationController::InitAd() {
  if (engine().device().isEditor) return;  // no consent service inside the editor
  engine::Object* consentObj = world().FindWithTag(kConsentControllerTag);
  // A missing tagged object and an object without the component end up as the same null and share
  // one error message.
  ConsentCheck* consent = consentObj ? consentObj->GetComponent<ConsentCheck>() : nullptr;
  if (consent == nullptr) {
    // Play never waits for consent: without an answer the title simply lacks the consent button.
    engine().log().Error(std::string("InitAd: no consent check on an object tagged '") + kConsentControllerTag +
                         "'; consent is not asked");
    return;
  }
  const engine::CRef<ApplicationController> self(this);
  // The answer may come after this controller is gone, so the callback holds a checked reference
  // and does nothing once it is empty.
  consent->UpdateConsentInformation([self](bool gdpr, bool dispConsentForm) {
    if (self) self->UmpCallback(gdpr, dispConsentForm);
  });
}

void ApplicationController::UmpCallback(bool gdpr, bool dispConsentForm) {
  engine().log().Info("* UmpCallback *");
  // The flags are stored before the lookups below, so they keep the answer even if the title
  // cannot be found.
  onGDPR = gdpr;
  onDispConsentForm = dispConsentForm;
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  // A missing canvas is treated as broken content and throws, whereas a missing title object below
  // is logged and skips just the message.
  if (canvas == nullptr) throw engine::ContentError("no object tagged 'CanvasUI' for message 'SetTitleMunuButton'");
  engine::Object* title = canvas->Find("TitleUIObj");
  if (title == nullptr) {
    engine().log().Error("UmpCallback: no 'TitleUIObj' below the object tagged 'CanvasUI'");
    return;
  }
  Send(title, "SetTitleMunuButton");
}

void ApplicationController::CallbackRequestTrackingAuthorization(int status) {
  engine().log().Info("ATT CallbackRequest = " + std::to_string(status));
}

// ---- fade and flash -----------------------------------------------------------------------

engine::CRef<engine::Image> ApplicationController::FindCoverImage(const char* path, engine::Color look) {
  // Answers an empty reference after logging if any step of the lookup fails. Start-up goes on,
  // and CoverOut and CoverIn report the missing image when a fade is asked for.
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  engine::Object* o = canvas ? canvas->Find(path) : nullptr;
  engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr) {
    engine().log().Error(std::string("ApplicationController: no image at '") + path +
                         "' below the object tagged 'CanvasUI'");
    return {};
  }
  image->SetColor(look);
  image->SetRaycastTarget(false);
  return image;
}

namespace {

// A negative, infinite or NaN duration becomes 0, so such a number does not reach the tween.
float Seconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.0f; }

// The alpha of 0 is a placeholder: the cover methods set it on their own copies, and these
// constants supply just the tint.
constexpr engine::Color kBlack{0, 0, 0, 0};
constexpr engine::Color kWhite{1, 1, 1, 0};

// A cover is shown before it fades: the game-clear sequence hides its layer when it ends.
void ShowCover(engine::Image& image) {
  engine::Object& o = image.gameObject();
  // An object does not show while its parent is inactive, so the layer has to be switched on along
  // with the image.
  if (engine::Object* layer = o.parent()) layer->SetActive(true);
  o.SetActive(true);
}

}  // namespace

void ApplicationController::CoverOut(engine::Image* image, engine::Tween& running, const char* which,
                                     engine::Color tint, float seconds) {
  if (image == nullptr) {
    engine().log().Error(std::string(which) + ": no image to fade");
    return;
  }
  // The previous tween on this image must stop first; two running together would both write its
  // colour.
  running.Kill();
  ShowCover(*image);
  engine::Color from = tint;
  // Starts from fully transparent in the given tint whatever the image showed before, so a
  // repeated call fades from the beginning again.
  from.a = 0;
  image->SetColor(from);
  image->SetRaycastTarget(true);  // blocks every tap below it from now on
  engine::Color to = from;
  to.a = 1;
  // The handle is kept in the caller's member so that the next fade on the same image can kill
  // this one. Taps stay blocked after the tween ends, until CoverIn has finished.
  running = image->ColorTo(this, to, Seconds(seconds));
}

// Fades the cover away from whatever colour it has now, without setting a starting one. Called
// while a fade-out has reached alpha 0.4, it goes from 0.4 to 0 with no jump.
void ApplicationController::CoverIn(engine::Image* image, engine::Tween& running, const char* which,
                                    engine::Color tint, float seconds) {
  if (image == nullptr) {
    engine().log().Error(std::string(which) + ": no image to fade");
    return;
  }
  running.Kill();
  ShowCover(*image);
  engine::Color to = tint;
  to.a = 0;
  const engine::CRef<engine::Image> ref(image);
  running = image->ColorTo(this, to, Seconds(seconds)).OnComplete([ref] {
    // Taps pass again only once the cover has finished fading, which prevents input to a screen
    // still partly hidden. The image is checked first because it may be gone by then.
    if (ref) ref->SetRaycastTarget(false);
  });
}

void ApplicationController::FadeOut(float seconds) {
  CoverOut(m_FadeImage.get(), m_FadeTween, "FadeOut", kBlack, seconds);
}
void ApplicationController::FadeIn(float seconds) {
  CoverIn(m_FadeImage.get(), m_FadeTween, "FadeIn", kBlack, seconds);
}
// The flash has its own image and tween, so starting one does not kill a fade that is still
// running.
void ApplicationController::FlashOut(float seconds) {
  CoverOut(m_FlashImage.get(), m_FlashTween, "FlashOut", kWhite, seconds);
}
void ApplicationController::FlashIn(float seconds) {
  CoverIn(m_FlashImage.get(), m_FlashTween, "FlashIn", kWhite, seconds);
}

}  // namespace game
