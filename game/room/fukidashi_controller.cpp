/*
 * Finds the bubble's parts, hides the bubble and starts a coroutine that reveals it in stages,
 * while `OnItemButton` takes the item. The two meet through the event `m_EventNo`: the tap saves
 * it, and the coroutine tests it at the start and after each wait, so a handover midway ends the
 * growth. Without one, the images appear 1.0, 1.5 and 2.0 seconds after the start.
 */
#include "game/room/fukidashi_controller.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/owner_label.hpp"

namespace game {

namespace {
// Passes over a part that was not found, so incomplete content still runs with the parts it has.
void Show(const engine::Ref& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void FukidashiController::Describe(engine::TypeInfo<FukidashiController>& t) {
  t.Setting("m_EventNo", &FukidashiController::m_EventNo);
  t.Setting("m_WatasuItemNo", &FukidashiController::m_WatasuItemNo);
  t.Setting("m_OnSendMessage", &FukidashiController::m_OnSendMessage);
  t.Setting("m_TagName", &FukidashiController::m_TagName);
  t.Setting("m_SendMessage", &FukidashiController::m_SendMessage);
  t.Setting("m_OnMoveScreen", &FukidashiController::m_OnMoveScreen);
  t.Setting("m_ScreenNo", &FukidashiController::m_ScreenNo);
  t.Setting("m_DelayTime", &FukidashiController::m_DelayTime);
  t.Message("OnItemButton", &FukidashiController::OnItemButton);
}

void FukidashiController::Awake() {
  m_FukidashiObj = gameObject().Find("FukidashiObj");
  engine::Object* bubble = m_FukidashiObj.get();
  if (bubble == nullptr) {
    engine().log().Error("content error: " + OwnerLabel(*this) + " has no child 'FukidashiObj'");
  } else {
    m_FukidashiImage1Obj = bubble->Find("FukidashiImage1");
    m_FukidashiImage2Obj = bubble->Find("FukidashiImage2");
    m_FukidashiImage3Obj = bubble->Find("FukidashiImage3");
    if (!m_FukidashiImage1Obj || !m_FukidashiImage2Obj || !m_FukidashiImage3Obj) {
      engine().log().Error("content error: " + OwnerLabel(*this) +
                           ": 'FukidashiObj' lacks one of 'FukidashiImage1' .. 'FukidashiImage3'");
    }
  }
  Show(m_FukidashiObj, false);
  StartCoroutine(BubbleSequence());
}

// Hides the bubble as well as answering, so a caller only has to return.
bool FukidashiController::HandedOver() {
  if (!EventSet(m_EventNo)) return false;
  Show(m_FukidashiObj, false);
  return true;
}

engine::Co FukidashiController::BubbleSequence() {
  if (HandedOver()) co_return;
  co_await engine::Wait(1.0);
  if (HandedOver()) co_return;
  // The images are set before the bubble is shown, so it first appears with the first image alone,
  // whatever state the content left them in.
  Show(m_FukidashiImage1Obj, true);
  Show(m_FukidashiImage2Obj, false);
  Show(m_FukidashiImage3Obj, false);
  Show(m_FukidashiObj, true);
  co_await engine::Wait(0.5);
  if (HandedOver()) co_return;
  Show(m_FukidashiImage2Obj, true);
  co_await engine::Wait(0.5);
  if (HandedOver()) co_return;
  Show(m_FukidashiImage3Obj, true);
}

void FukidashiController::OnItemButton() {
  if (!ItemSelected(m_WatasuItemNo)) return;
  // Once this is saved, a bubble sequence still waiting ends at its next check instead of showing
  // the bubble again.
  ApplicationController::SaveEventInfoProc(m_EventNo);
  SendToItems(*this, "DeleteItem", m_WatasuItemNo);
  Show(m_FukidashiObj, false);
  if (m_OnSendMessage) SendToTag(m_TagName, m_SendMessage);
  // `m_ScreenNo` is read when the delayed step runs, not at the tap.
  if (m_OnMoveScreen) After(m_DelayTime, [this] { GoToScreen(*this, m_ScreenNo); });
}

}  // namespace game
