#pragma once
// The game state of one run, its saved form in the store, and the start-up of the game.
//
// The state is class-wide: one copy for the process, read and written by every subsystem.
// Indexes that come from content or the store go through the checked accessors below, which log
// and ignore a number out of range. Every store write is followed at once by an explicit save.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/services/device.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Engine;
class Image;
class Store;
}

namespace game {

class ApplicationController : public engine::Behaviour {
 public:
  static constexpr int kEventCount = 128;
  static constexpr int kItemCount = 60;
  static constexpr int kSlotCount = 20;
  static constexpr int kHintCount = 128;
  static constexpr int kKeyCount = 4;
  static constexpr int kEmptySlot = 99;

  static void Describe(engine::TypeInfo<ApplicationController>& t);

  // Settings of the scene.
  int setVersionNo = 0;
  int setBuildNo = 0;
  bool m_OnDebug = false;

  // Class-wide state, in the order the game declares it.
  static bool onDebugMode;
  static bool m_OnDispButtonArea;
  static int versionNo;
  static int buildNo;
  static int soundOn;
  static int language;
  static float musicVolume;
  static float effectVolume;
  static bool onNewGame;
  static int saveGameOn;
  static bool onAspect34;
  static bool onAspect919;
  static bool onAspect12;
  static bool onAspect4159;
  static bool onAspect23;
  static bool onMoveLock;
  static std::array<bool, kEventCount> eventInfo;
  static std::array<int, kItemCount> itemInfo;
  static std::array<int, kSlotCount> itemTBL;
  static std::array<bool, kHintCount> hintInfo;
  static std::array<bool, kHintCount> answerInfo;
  static int hintNo;
  static int nowScreenNo;
  static int beforeScreenNo;
  static int moveScreenButton;
  static bool onDispHint;
  static bool onDispAnswer;
  static std::map<std::string, std::string> shikakePass;
  static bool onGDPR;
  static bool onDispConsentForm;
  static int utsuwaItem1;
  static int utsuwaItem2;
  static int pachinkoTama;
  static std::array<int, kKeyCount> keyPos;

  // Puts every class-wide field back to its value before start-up (tests; one run per process
  // otherwise). Does not touch the bound engine.
  static void ResetStaticState();

  // The engine whose store, log and localisation the class-wide operations use. The component
  // binds its own engine when it is created and unbinds it when destroyed.
  static void Bind(engine::Engine& engine);
  static void Unbind(const engine::Engine* engine);
  static engine::Engine* boundEngine() { return engine_; }

  // Checked access by number: an out-of-range number is logged and ignored (reads give the
  // "nothing" value: false, NO_ITEM, an empty slot or key).
  static bool GetEventInfo(int eventNo);
  static int GetItemInfo(int itemNo);
  static void SetItemInfo(int itemNo, int state);
  static int GetItemTBL(int slot);
  static void SetItemTBL(int slot, int itemNo);
  static bool GetHintInfo(int hintNo);
  static void SetHintInfo(int hintNo, bool shown);
  static bool GetAnswerInfo(int hintNo);
  static void SetAnswerInfo(int hintNo, bool shown);
  static int GetKeyPos(int keyNo);
  static void SetKeyPos(int keyNo, int slot);
  static bool IsEventNo(int eventNo) { return eventNo >= 0 && eventNo < kEventCount; }
  static bool IsItemNo(int itemNo) { return itemNo >= 0 && itemNo < kItemCount; }
  static bool IsSlotNo(int slot) { return slot >= 0 && slot < kSlotCount; }
  // A state an item can be set to (0..5, 9); 6..8 are digits a save can hold but no state.
  static bool IsItemState(int state);

  // The store keys the progress is kept under: the live game's, or the debug snapshot's.
  struct ProgressKeys {
    std::string_view eventInfo;
    std::string_view itemInfo;
    std::array<std::string_view, kSlotCount> items;
    std::string_view hintInfo;
    std::string_view answerInfo;
    std::string_view utsuwaItem;
    std::string_view pachinkoTama;
    std::string_view keyPos;
  };
  static const ProgressKeys kLiveKeys;
  static const ProgressKeys kSnapshotKeys;

  // Load, erase and saves.
  void DataLoadProc();
  // The progress (events, items, bar, hints, answers, bowl, ammunition, key slots) from the keys:
  // an absent key gives its default, a malformed one is read position by position as far as it
  // can be, each fault logged as a warning naming the key.
  static void LoadProgress(const engine::Store& store, const ProgressKeys& keys);
  // The saved encodings of "EventInfo" (a "1" or "0" per event) and "ItemInfo" (a digit per item).
  static std::string EventInfoText();
  static std::string ItemInfoText();
  // The progress under the keys, in the order above, each in its saved encoding; no save.
  static void WriteProgress(engine::Store& store, const ProgressKeys& keys);
  static void NoSaveGameDataInit();
  static void DeleteDataProc();
  static void SaveEventInfoProc(int eventNo);
  static void SaveEventInfoProc(int eventNo1, int eventNo2);
  static void SaveEventInfoProc(int eventNo1, int eventNo2, int eventNo3);
  static void SaveEventInfoSetFalseProc(int eventNo);
  static void SavePlayerPrefsEventInfo();
  static void SaveItemInfoProc();
  static void SaveItemTBLProc(int slot);
  // The whole key-slot array under "KeyPos", then a save.
  static void SaveKeyPosProc();
  // The whole seen-hint (seen-answer) array under "HintInfo" ("AnswerInfo"), then a save.
  static void SaveHintInfoProc();
  static void SaveAnswerInfoProc();
  static void LocalizeProc();

  // The language code of a `language` value ("en" for anything unknown).
  static const char* LanguageCode(int languageNo);
  // The `language` value for a device language.
  static int LanguageFromSystem(engine::SystemLanguage systemLanguage);

  // Start-up steps.
  void SetAspect();
  void InitAd();
  void UmpCallback(bool gdpr, bool dispConsentForm);
  void CallbackRequestTrackingAuthorization(int status);

  // Full-screen fade (black) and flash (white); taps are blocked while one covers the screen.
  void FadeOut(float seconds);
  void FadeIn(float seconds);
  void FlashOut(float seconds);
  void FlashIn(float seconds);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnNoSaveGameDataInit() { NoSaveGameDataInit(); }
  void OnDeleteDataProc() { DeleteDataProc(); }
  // Finds a full-screen image below the UI root and gives it its resting look.
  engine::CRef<engine::Image> FindCoverImage(const char* path, engine::Color look);
  // Each stops the image's previous fade (its callbacks dropped) before starting its own, so an
  // older fade-in cannot switch tap blocking off under a newer fade-out.
  void CoverOut(engine::Image* image, engine::Tween& running, const char* which, engine::Color tint, float seconds);
  void CoverIn(engine::Image* image, engine::Tween& running, const char* which, engine::Color tint, float seconds);

  engine::CRef<engine::Image> m_FadeImage;
  engine::CRef<engine::Image> m_FlashImage;
  engine::Tween m_FadeTween;
  engine::Tween m_FlashTween;

  static engine::Engine* engine_;
};

}  // namespace game
