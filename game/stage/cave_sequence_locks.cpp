/*
 * Keeps the room panel and the pot in step with the event flags, and runs the six-press close-ups
 * that work them. Each gimmick notes its parts' resting heights in Awake, InitProc rebuilds its
 * look from the flags, and its opening or rising message ends in a change of screen. JunbanScreen
 * reads its differences from a JunbanForm and reaches its gimmick by message name only. It has the
 * gimmick swap the grouped buttons for separate ones on waking and swap them back on destruction.
 */
#include "game/stage/cave_sequence_locks.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr float kUpperOpenY = 7.305f;
constexpr float kLowerOpenY = 6.662f;
// Also the length of the plain wait in OpenHiraki when there is no upper panel, so the screen
// changes at the same moment either way.
constexpr float kPanelSeconds = 0.8f;
constexpr float kJewelSeconds = 1.0f;
constexpr int kOpenedScreen = 743;
constexpr int kJewelScreen = 823;
constexpr int kFittedEvent = 99;
constexpr int kRisenEvent = 101;
constexpr int kTakenEvent = 102;


}  // namespace

// ---- the room panel ------------------------------------------------------------------------

void Q47ShikakeDokutsuHeyaJunban::Describe(engine::TypeInfo<Q47ShikakeDokutsuHeyaJunban>& t) {
  t.Setting("m_ButtonGrpObj", &Q47ShikakeDokutsuHeyaJunban::m_ButtonGrpObj);
  t.Setting("m_ButtonKoObj", &Q47ShikakeDokutsuHeyaJunban::m_ButtonKoObj);
  t.Setting("m_HirakiUeObj", &Q47ShikakeDokutsuHeyaJunban::m_HirakiUeObj);
  t.Setting("m_HirakiShitaObj", &Q47ShikakeDokutsuHeyaJunban::m_HirakiShitaObj);
  t.Message("InitProc", &Q47ShikakeDokutsuHeyaJunban::InitProc);
  // This name and the next are the strings kHeya sends as showGroup and hideGroup; renaming one
  // means changing both places.
  t.Message("DispButtonGrp", &Q47ShikakeDokutsuHeyaJunban::DispButtonGrp);
  t.Message("UnDispButtonGrp", &Q47ShikakeDokutsuHeyaJunban::UnDispButtonGrp);
  t.Message("OpenHiraki", &Q47ShikakeDokutsuHeyaJunban::OpenHiraki);
}

// The closed heights must be read before the first slide. InitProc restores them, and before this
// has run they are still 0.
void Q47ShikakeDokutsuHeyaJunban::Awake() {
  m_HirakiUePosYBK = LocalY(m_HirakiUeObj);
  m_HirakiShitaPosYBK = LocalY(m_HirakiShitaObj);
}

// Event 76 decides the panels: once it is set both are hidden, otherwise both are shown at their
// recorded heights. The buttons go back to the grouped form in either case.
void Q47ShikakeDokutsuHeyaJunban::InitProc() {
  DispButtonGrp();
  const bool open = App::GetEventInfo(kOpenEvent);
  for (const engine::Ref* panel : {&m_HirakiUeObj, &m_HirakiShitaObj}) {
    // A slide still running would go on moving the panel away from the height restored below.
    if (*panel) engine().tweens().KillTarget(panel->get());
    Show(*panel, !open);
  }
  if (!open) {
    SetLocalY(m_HirakiUeObj, m_HirakiUePosYBK);
    SetLocalY(m_HirakiShitaObj, m_HirakiShitaPosYBK);
  }
}

void Q47ShikakeDokutsuHeyaJunban::DispButtonGrp() {
  Show(m_ButtonGrpObj, true);
  Show(m_ButtonKoObj, false);
}

void Q47ShikakeDokutsuHeyaJunban::UnDispButtonGrp() {
  Show(m_ButtonGrpObj, false);
  Show(m_ButtonKoObj, true);
}

// Both panels slide together for 0.8 s, but only the upper one's tween carries the ending. A
// missing lower panel is simply not moved.
void Q47ShikakeDokutsuHeyaJunban::OpenHiraki() {
  engine::Object* upper = NeedRef(*this, m_HirakiUeObj, "m_HirakiUeObj");
  engine::Object* lower = NeedRef(*this, m_HirakiShitaObj, "m_HirakiShitaObj");
  PlayRoomSound(*this, "PlayOpenGlassSound");
  auto& tweens = engine().tweens();
  if (lower != nullptr) tweens.MoveY(lower, this, kLowerOpenY, kPanelSeconds);
  // Shared by the tween and the timer below, so a missing upper panel still leads to screen 743.
  auto opened = [this] {
    Show(m_HirakiUeObj, false);
    Show(m_HirakiShitaObj, false);
    GoToScreen(*this, kOpenedScreen);
  };
  if (upper == nullptr) {
    After(kPanelSeconds, opened);
    return;
  }
  tweens.MoveY(upper, this, kUpperOpenY, kPanelSeconds).OnComplete(opened);
}

// ---- the pot -------------------------------------------------------------------------------

void Q47ShikakeDokutsuTsubo::Describe(engine::TypeInfo<Q47ShikakeDokutsuTsubo>& t) {
  t.Setting("m_TsuboButtonGrpObj", &Q47ShikakeDokutsuTsubo::m_TsuboButtonGrpObj);
  t.Setting("m_TsuboButtonObj", &Q47ShikakeDokutsuTsubo::m_TsuboButtonObj);
  t.Setting("m_SetItemMaruButtonObj", &Q47ShikakeDokutsuTsubo::m_SetItemMaruButtonObj);
  t.Setting("m_GetItemJewel3Obj", &Q47ShikakeDokutsuTsubo::m_GetItemJewel3Obj);
  t.Message("InitProc", &Q47ShikakeDokutsuTsubo::InitProc);
  t.Message("DispTsuboButtonGrp", &Q47ShikakeDokutsuTsubo::DispTsuboButtonGrp);
  t.Message("UnDispTsuboButtonGrp", &Q47ShikakeDokutsuTsubo::UnDispTsuboButtonGrp);
  t.Message("DispSetItemMaruButton", &Q47ShikakeDokutsuTsubo::DispSetItemMaruButton);
  t.Message("DetekuruGetItemJewel3", &Q47ShikakeDokutsuTsubo::DetekuruGetItemJewel3);
  t.Message("UnDispGetItemJewel3", &Q47ShikakeDokutsuTsubo::UnDispGetItemJewel3);
  t.Message("SetPosGetItemJewel3", &Q47ShikakeDokutsuTsubo::SetPosGetItemJewel3);
}

void Q47ShikakeDokutsuTsubo::Awake() { m_GetItemJewel3PosYBK = LocalY(m_GetItemJewel3Obj); }

void Q47ShikakeDokutsuTsubo::InitProc() {
  DispTsuboButtonGrp();
  Show(m_SetItemMaruButtonObj, App::GetEventInfo(kFittedEvent));
  if (m_GetItemJewel3Obj) engine().tweens().KillTarget(m_GetItemJewel3Obj.get());
  // Event 101 is the one the pot's form names for success. With 101 set and 102 not, the jewel is
  // shown at 2.85; with both set, or neither, it is hidden at its recorded height.
  const bool risen = App::GetEventInfo(kRisenEvent) && !App::GetEventInfo(kTakenEvent);
  Show(m_GetItemJewel3Obj, risen);
  SetPosGetItemJewel3(risen ? CONST_JEWEL3_UP_POS : m_GetItemJewel3PosYBK);
}

void Q47ShikakeDokutsuTsubo::DispTsuboButtonGrp() {
  Show(m_TsuboButtonGrpObj, true);
  Show(m_TsuboButtonObj, false);
}

void Q47ShikakeDokutsuTsubo::UnDispTsuboButtonGrp() {
  Show(m_TsuboButtonGrpObj, false);
  Show(m_TsuboButtonObj, true);
}

void Q47ShikakeDokutsuTsubo::DispSetItemMaruButton() { Show(m_SetItemMaruButtonObj, true); }
void Q47ShikakeDokutsuTsubo::UnDispGetItemJewel3() { Show(m_GetItemJewel3Obj, false); }
void Q47ShikakeDokutsuTsubo::SetPosGetItemJewel3(float posY) { SetLocalY(m_GetItemJewel3Obj, posY); }

// The jewel rises from wherever it stands, which after InitProc is its recorded height while event
// 101 is unset. Without a jewel, the same second passes before the screen changes.
void Q47ShikakeDokutsuTsubo::DetekuruGetItemJewel3() {
  PlayRoomSound(*this, "PlayHimawariSound");
  engine::Object* jewel = NeedRef(*this, m_GetItemJewel3Obj, "m_GetItemJewel3Obj");
  auto risen = [this] { GoToScreen(*this, kJewelScreen); };
  if (jewel == nullptr) {
    After(kJewelSeconds, risen);
    return;
  }
  // InitProc hides the jewel until it has risen, so it has to be made active for the rise to be
  // seen.
  jewel->SetActive(true);
  engine().tweens().MoveY(jewel, this, CONST_JEWEL3_UP_POS, kJewelSeconds).OnComplete(risen);
}

// ---- the close-ups -------------------------------------------------------------------------

JunbanScreen::JunbanScreen(const JunbanForm& form) : SequenceUnit(form.sequence), junban_(form) {
  // What the base class needs for a solved entry, taken from the form: for the pot, event 101 and
  // then screen 822.
  m_EventNo = form.eventNo;
  m_OnMoveScreenAfterUnlock = true;
  m_MoveScreenNo = form.screenNo;
}

// Checks the answer's length, fixes the entry at six places and then ties the close-up to its
// gimmick. The steps before SequenceUnit::Awake prepare the answer; those after it adjust what the
// base has set up.
void JunbanScreen::Awake() {
  const std::string answer = junban_.sequence.answer;
  if (junban_.exactLength && m_Kaito.size() != kPlaces) {
    Fault(answer + " holds " + std::to_string(m_Kaito.size()) + " presses, not " + std::to_string(kPlaces) +
          "; it never matches");
    // Outlasts the trimming below: an eight-press answer in the room form is cut to six, yet
    // CheckEntry still refuses it.
    m_Matchable = false;
  } else if (m_Kaito.size() > kPlaces) {
    Fault(answer + " holds " + std::to_string(m_Kaito.size()) + " presses; only the first " +
          std::to_string(kPlaces) + " are compared");
  }
  if (m_Kaito.size() > kPlaces) m_Kaito.resize(kPlaces);
  // The guide has one dot per answer entry; the entry always has six places.
  SequenceUnit::Awake();
  // Done after the base Awake, so the six places stand whatever length the base gave the entry.
  m_InputAngoTBL.assign(kPlaces, 0);

  m_ShikakeObj = FindGimmick(*this, junban_.gimmick);
  engine::Object* gimmick = m_ShikakeObj.get();
  // Without a gimmick no buttons are looked up and no message is sent; OnDestroy then sends none
  // either.
  if (gimmick == nullptr) return;
  for (int k = 0; k < form().parts; ++k) {
    // Parts count from 0, names from 1. For the pot, k = 0 to 7 give names ending in 1 to 8, and k
    // = 8 gives q47_set_item_maru_button. The inner test keeps a null extraButton out of the
    // std::string constructor.
    const std::string path = k < junban_.pathButtons ? junban_.buttonPath + std::to_string(k + 1)
                                                     : std::string(junban_.extraButton ? junban_.extraButton : "");
    m_ButtonObj[static_cast<std::size_t>(k)] = NeedChild(*this, gimmick, path);
  }
  Send(gimmick, junban_.hideGroup);
  ClearAngo();
}

// Undoes the hideGroup message from Awake; otherwise the separate buttons would stay in the room
// after the close-up is gone.
void JunbanScreen::OnDestroy() {
  if (m_ShikakeObj) Send(m_ShikakeObj.get(), junban_.showGroup);
}

void JunbanScreen::MoveEnd() {
  UnitShikake::MoveEnd();
  // Set for the room panel's form only; the pot's form leaves the flag as it was.
  if (junban_.moveEndClearsBusy) m_OnButton = false;
}

}  // namespace game
