/*
 * Handles a hotspot that leads to another screen. Awake works out from the events whether it takes
 * taps. OnScreenButton then applies further gates at the moment of the tap, may send a message,
 * and goes to the screen that TargetScreen picks. The first decision is made once in Awake, while
 * the gates and the target are worked out anew at each tap.
 */
#include "game/room/screen_button.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"

namespace game {

namespace {
using App = ApplicationController;
}  // namespace

void ScreenButton::Describe(engine::TypeInfo<ScreenButton>& t) {
  t.Setting("m_ScreenNo", &ScreenButton::m_ScreenNo);
  t.Setting("m_OnChangeScreenForEvent", &ScreenButton::m_OnChangeScreenForEvent);
  t.Setting("m_ChangeScreenEventNo", &ScreenButton::m_ChangeScreenEventNo);
  t.Setting("m_ChangeScreenNo", &ScreenButton::m_ChangeScreenNo);
  t.Setting("m_OnChangeScreenForEvent2", &ScreenButton::m_OnChangeScreenForEvent2);
  t.Setting("m_ChangeScreenEventNo2", &ScreenButton::m_ChangeScreenEventNo2);
  t.Setting("m_ChangeScreenNo2", &ScreenButton::m_ChangeScreenNo2);
  t.Setting("m_OnChangeScreenForEvent3", &ScreenButton::m_OnChangeScreenForEvent3);
  t.Setting("m_ChangeScreenEventNo3", &ScreenButton::m_ChangeScreenEventNo3);
  t.Setting("m_ChangeScreenNo3", &ScreenButton::m_ChangeScreenNo3);
  t.Setting("m_OnNoMoveScreenForEvent", &ScreenButton::m_OnNoMoveScreenForEvent);
  t.Setting("m_NoMoveEventNo", &ScreenButton::m_NoMoveEventNo);
  t.Setting("m_OnChangeScreenForItem", &ScreenButton::m_OnChangeScreenForItem);
  t.Setting("m_ItemNo", &ScreenButton::m_ItemNo);
  t.Setting("m_UseItemScreenNo", &ScreenButton::m_UseItemScreenNo);
  t.Setting("m_OnUseItem", &ScreenButton::m_OnUseItem);
  t.Setting("m_UseItemNo", &ScreenButton::m_UseItemNo);
  t.Setting("m_OnEndEvent", &ScreenButton::m_OnEndEvent);
  t.Setting("m_EndEventNo", &ScreenButton::m_EndEventNo);
  t.Setting("m_OnEnableEvent", &ScreenButton::m_OnEnableEvent);
  t.Setting("m_EnableEventNo", &ScreenButton::m_EnableEventNo);
  t.Setting("m_OnDisableEvent", &ScreenButton::m_OnDisableEvent);
  t.Setting("m_DisableEventNo", &ScreenButton::m_DisableEventNo);
  t.Setting("m_OnEnableMultiEvent", &ScreenButton::m_OnEnableMultiEvent);
  t.Setting("m_EnableMultiEventFromNo", &ScreenButton::m_EnableMultiEventFromNo);
  t.Setting("m_EnableMultiEventToNo", &ScreenButton::m_EnableMultiEventToNo);
  t.Setting("m_OnSendMessage", &ScreenButton::m_OnSendMessage);
  t.Setting("m_SendTag", &ScreenButton::m_SendTag);
  t.Setting("m_SendMessage", &ScreenButton::m_SendMessage);
  t.Message("OnScreenButton", &ScreenButton::OnScreenButton);
  t.Message("SetDispButtonArea", &ScreenButton::SetDispButtonArea);
}

void ScreenButton::Awake() {
  // Only three-digit screen numbers rename the object: 205 gives "ScreenButton205", while 0 or
  // 1000 leaves the name from the scene.
  if (m_ScreenNo >= 100 && m_ScreenNo <= 999) gameObject().SetName("ScreenButton" + std::to_string(m_ScreenNo));
  // These four rules take a list of events, which can be empty. The other event rules hold single
  // numbers and have no such case.
  WarnEmptyEvents(*this, m_OnNoMoveScreenForEvent, m_NoMoveEventNo, "m_OnNoMoveScreenForEvent");
  WarnEmptyEvents(*this, m_OnEndEvent, m_EndEventNo, "m_OnEndEvent");
  WarnEmptyEvents(*this, m_OnEnableEvent, m_EnableEventNo, "m_OnEnableEvent");
  WarnEmptyEvents(*this, m_OnDisableEvent, m_DisableEventNo, "m_OnDisableEvent");
  SetDispButtonArea();
  // Each rule that is on overrides the one before; screens are made anew on each entry, so this
  // follows the events of the moment of entry.
  bool tappable = Tappable(*this);
  // The rules are not combined. With the enable events missing and the disable events not all set
  // either, this line gives false and the next one turns it back to true.
  if (m_OnEnableEvent) tappable = AllEventsSet(m_EnableEventNo);
  if (m_OnDisableEvent) tappable = !AllEventsSet(m_DisableEventNo);
  // This is a window between two single events, not a range of numbers. With From 10 and To 12,
  // the hotspot is tappable once 10 is set and until 12 is set; event 11 plays no part.
  if (m_OnEnableMultiEvent) tappable = EventSet(m_EnableMultiEventFromNo) && !EventSet(m_EnableMultiEventToNo);
  // With no rule on, this writes back the value read from the object above.
  SetTappable(*this, tappable);
}

void ScreenButton::SetDispButtonArea() { ShowButtonArea(*this); }

// The first rule that holds wins, and the event rules are tried from the third down to the first.
// If rule 1 leads to 120 and rule 3 to 140 and both events are set, the result is 140.
int ScreenButton::TargetScreen() const {
  if (m_OnChangeScreenForEvent3 && EventSet(m_ChangeScreenEventNo3)) return m_ChangeScreenNo3;
  if (m_OnChangeScreenForEvent2 && EventSet(m_ChangeScreenEventNo2)) return m_ChangeScreenNo2;
  if (m_OnChangeScreenForEvent && EventSet(m_ChangeScreenEventNo)) return m_ChangeScreenNo;
  // The item rule counts only when no event rule has fired, and nothing here takes the item away.
  if (m_OnChangeScreenForItem && ItemSelected(m_ItemNo)) return m_UseItemScreenNo;
  return m_ScreenNo;
}

void ScreenButton::OnScreenButton() {
  // The gates come before the message, so a refused tap sends nothing either.
  if (App::onMoveLock) return;
  // This gate blocks once the whole list is set, whereas the end-event gate below blocks until its
  // whole list is set.
  if (m_OnNoMoveScreenForEvent && AllEventsSet(m_NoMoveEventNo)) return;
  // Here a missing item refuses the tap altogether; the item rule in TargetScreen merely changes
  // where the tap leads.
  if (m_OnUseItem && !ItemSelected(m_UseItemNo)) return;
  if (m_OnEndEvent && !AllEventsSet(m_EndEventNo)) return;
  // The target is worked out after this call, so events that the receiver has set by then count in
  // the choice.
  if (m_OnSendMessage) SendToTag(m_SendTag, m_SendMessage);
  GoToScreen(*this, TargetScreen());
}

}  // namespace game
