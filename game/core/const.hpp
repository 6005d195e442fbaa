/*
 * Gives names to the state numbers and store key strings that the game's state, messages and saves
 * share. Everything is a compile-time constant grouped by subject, so nothing here runs or holds
 * state. Item states and key strings reach saved games, so changing one also changes how existing
 * saves are read.
 */
#pragma once
// Named values shared by every subsystem. `Const` is a holder only: no instances, no operations.
#include <array>
#include <string_view>

#include "engine/scene/color.hpp"

namespace game {

struct Const {
  Const() = delete;

  // Rows of the camera table used outside the numbered screens.
  struct CameraPos {
    static constexpr int TITLE = 1;
    static constexpr int CLEAR = 9;
  };

  struct ThemeColor {
    static constexpr engine::Color32 COLOR{202, 171, 26, 255};
  };

  struct Sound {
    static constexpr int SOUND_OFF = 0;
    static constexpr int SOUND_ON = 1;
  };

  struct SaveGame {
    static constexpr int DATA_NASHI = 0;  // no saved game
    static constexpr int DATA_ARI = 1;    // a saved game is present
  };

  // Each state must stay a single digit, because the saved item text holds one character per item.
  // Items in states 1, 0 and 9 save as "109"; a two-digit state would shift every item after it.
  struct ItemInfo {
    static constexpr int NO_ITEM = 0;
    static constexpr int GET_ITEM = 1;
    // SELECT_ITEM and ZOOM_ITEM last only while the player handles an item:
    // GameplayController::GameStart turns both back into GET_ITEM.
    static constexpr int SELECT_ITEM = 2;
    static constexpr int PUT_ITEM = 3;
    static constexpr int PUT_ITEM2 = 4;
    static constexpr int ZOOM_ITEM = 5;
    static constexpr int DELETE_ITEM = 9;  // 9, not 6: the saved digit
  };

  struct EventInfo {
    static constexpr int OFF = 0;
    static constexpr int ON = 1;
  };

  // A new language also needs handling in LanguageCode and LanguageFromSystem of
  // ApplicationController, since an unknown number is treated as English.
  struct Language {
    static constexpr int ENGLISH = 0;
    static constexpr int JAPANESE = 1;
    static constexpr int CHINESE_SIMPLIFIED = 2;
    static constexpr int CHINESE_TRADITIONAL = 3;
    static constexpr int KOREAN = 4;
    static constexpr int SPANISH = 5;
    static constexpr int GERMAN = 6;
    static constexpr int FRENCH = 7;
    static constexpr int RUSSIAN = 8;
    static constexpr int ITALIAN = 9;
    static constexpr int PORTUGUESE = 10;
    static constexpr int ARABIC = 11;
  };

  // Carried in ZoomItemInfo::zoomType, whose default 0 means GET_ITEM. ZOOM_ITEM is 1 here but 5
  // in ItemInfo, so the two are not interchangeable.
  struct ZoomItemType {
    static constexpr int GET_ITEM = 0;   // opened right after a pick-up
    static constexpr int ZOOM_ITEM = 1;  // opened from a selected bar cell
  };

  struct MoveScreenButton {
    static constexpr int NONE = 0;
    static constexpr int BACK = 1;
  };

  struct PachinkoTama {
    static constexpr int NASHI = 0;
    static constexpr int FIRE = 1;
    static constexpr int SUIMIN = 2;
    static constexpr int ISHI = 3;
  };

  // A cave key not placed in any slot; empty bar slots use the same number.
  struct KeyPos {
    // Must equal ApplicationController::kEmptySlot. It lies outside the slots 0..19 and the items
    // 0..59, so it cannot be mistaken for either.
    static constexpr int EMPTY = 99;
  };

  // Names of the store keys.
  struct PlayerPrefsKey {
    static constexpr std::string_view VersionNo = "VersionNo";
    static constexpr std::string_view SoundOn = "SoundOn";
    static constexpr std::string_view MusicVolume = "MusicVolume";
    static constexpr std::string_view EffectVolume = "EffectVolume";
    static constexpr std::string_view SaveGameOn = "SaveGameOn";
    static constexpr std::string_view EventInfo = "EventInfo";
    static constexpr std::string_view ItemInfo = "ItemInfo";
    // Counted from 1 in the store but from 0 in the array: element 0 is "Item1" and element 19 is
    // "Item20". The length must match kSlotCount.
    static constexpr std::array<std::string_view, 20> Item{
        "Item1",  "Item2",  "Item3",  "Item4",  "Item5",  "Item6",  "Item7",
        "Item8",  "Item9",  "Item10", "Item11", "Item12", "Item13", "Item14",
        "Item15", "Item16", "Item17", "Item18", "Item19", "Item20"};
    static constexpr std::string_view Language = "Language";
    static constexpr std::string_view HintInfo = "HintInfo";
    static constexpr std::string_view AnswerInfo = "AnswerInfo";
    // The names from here on that put "Save" before a progress key allow a second copy of the
    // progress in the same store without overwriting the first.
    static constexpr std::string_view SaveEventInfo = "SaveEventInfo";
    static constexpr std::string_view SaveItemInfo = "SaveItemInfo";
    static constexpr std::array<std::string_view, 20> SaveItem{
        "SaveItem1",  "SaveItem2",  "SaveItem3",  "SaveItem4",  "SaveItem5",
        "SaveItem6",  "SaveItem7",  "SaveItem8",  "SaveItem9",  "SaveItem10",
        "SaveItem11", "SaveItem12", "SaveItem13", "SaveItem14", "SaveItem15",
        "SaveItem16", "SaveItem17", "SaveItem18", "SaveItem19", "SaveItem20"};
    static constexpr std::string_view SaveHintInfo = "SaveHintInfo";
    static constexpr std::string_view SaveAnswerInfo = "SaveAnswerInfo";
    static constexpr std::string_view UtsuwaItem = "UtsuwaItem";
    static constexpr std::string_view SaveUtsuwaItem = "SaveUtsuwaItem";
    static constexpr std::string_view PachinkoTama = "PachinkoTama";
    static constexpr std::string_view SavePachinkoTama = "SavePachinkoTama";
    static constexpr std::string_view KeyPos = "KeyPos";
    static constexpr std::string_view SaveKeyPos = "SaveKeyPos";
  };
};

}  // namespace game
