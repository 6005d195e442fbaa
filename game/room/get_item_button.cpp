/*
 * Decides whether a tap may take the item and, if so, runs the pick-up as a chain of messages.
 * Awake works out from the delay and event rules whether the image takes taps at first. A tap then
 * reaches OnGetItemButton, which asks Refused before it changes anything, so a refused tap leaves
 * events, inventory and screen alone. From there the order counts: the event is saved first and
 * the disable rule is read again after it.
 */
#include "game/room/get_item_button.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/owner_label.hpp"

namespace game {

namespace {
using App = ApplicationController;
using Item = Const::ItemInfo;
}  // namespace

void GetItemButton::Describe(engine::TypeInfo<GetItemButton>& t) {
  t.Inherit<HotspotMessages>();
  t.Setting("m_ItemNo", &GetItemButton::m_ItemNo);
  t.Setting("m_OnEvent", &GetItemButton::m_OnEvent);
  t.Setting("m_EventNo", &GetItemButton::m_EventNo);
  t.Setting("m_OnUseItem", &GetItemButton::m_OnUseItem);
  t.Setting("m_UseItemNo", &GetItemButton::m_UseItemNo);
  t.Setting("m_OnDeleteUseItem", &GetItemButton::m_OnDeleteUseItem);
  t.Setting("m_OnEndEvent", &GetItemButton::m_OnEndEvent);
  t.Setting("m_EndEventNo", &GetItemButton::m_EndEventNo);
  t.Setting("m_OnNotGetEvent", &GetItemButton::m_OnNotGetEvent);
  t.Setting("m_NotGetEventNo", &GetItemButton::m_NotGetEventNo);
  t.Setting("m_OnMoveScreen", &GetItemButton::m_OnMoveScreen);
  t.Setting("m_MoveScreenNo", &GetItemButton::m_MoveScreenNo);
  t.Setting("m_OnDisableRaycast", &GetItemButton::m_OnDisableRaycast);
  t.Setting("m_DisableEventNo", &GetItemButton::m_DisableEventNo);
  t.Setting("m_OnDelayEnable", &GetItemButton::m_OnDelayEnable);
  t.Setting("m_OnDelayEnableTime", &GetItemButton::m_OnDelayEnableTime);
  t.Setting("m_OnEnableEvent", &GetItemButton::m_OnEnableEvent);
  t.Setting("m_EnableEventNo", &GetItemButton::m_EnableEventNo);
  t.Message("OnGetItemButton", &GetItemButton::OnGetItemButton);
}

bool GetItemButton::Disabled() const { return m_OnDisableRaycast && EventSet(m_DisableEventNo); }

void GetItemButton::Awake() {
  bool tappable = !Disabled();
  if (m_OnDelayEnable) {
    tappable = false;
    // With the event rule as well, the delay comes first and the event decides when it ends.
    if (!Disabled()) {
      // The enable event is read when the delay ends, not when it starts: with a delay of 2 s, an
      // event set after 1 s still counts.
      After(m_OnDelayEnableTime, [this] { SetTappable(*this, !m_OnEnableEvent || EventSet(m_EnableEventNo)); });
    }
  } else if (m_OnEnableEvent) {
    tappable = EventSet(m_EnableEventNo);
  }
  SetTappable(*this, tappable);
}

bool GetItemButton::Refused() const {
  if (App::onMoveLock) return true;
  // A number that is no item: nothing is saved and the inventory is not asked.
  if (!App::IsItemNo(m_ItemNo)) {
    engine().log().Error("content error: " + OwnerLabel(*this) + ": item " + std::to_string(m_ItemNo) +
                         " is outside 0..59");
    return true;
  }
  const int state = App::GetItemInfo(m_ItemNo);
  // A selected item is refused here too; just the two states named above let the tap go on.
  if (state != Item::NO_ITEM && state != Item::DELETE_ITEM) return true;
  // OnGetItemButton saves this same event, so it blocks a repeat even after the item has been used
  // up.
  if (m_OnEvent && EventSet(m_EventNo)) return true;
  if (m_OnUseItem && !ItemSelected(m_UseItemNo)) return true;
  if (m_OnEndEvent && !EventSet(m_EndEventNo)) return true;
  if (m_OnNotGetEvent && EventSet(m_NotGetEventNo)) return true;
  // The bar would refuse a 21st item: the event and the room object are kept for a later try.
  if (HeldCount() >= App::kSlotCount && SlotOf(m_ItemNo) < 0) {
    // An item that already has a slot passes even with a full bar. A tool due for deletion frees
    // no room for this test, as it is removed only after the new item has been given.
    engine().log().Warning(OwnerLabel(*this) + ": the bar is full; item " + std::to_string(m_ItemNo) +
                           " stays where it is");
    return true;
  }
  return false;
}

void GetItemButton::OnGetItemButton() {
  if (Refused()) return;
  if (m_OnEvent) App::SaveEventInfoProc(m_EventNo);
  if (m_OnMoveScreen) GoToScreen(*this, m_MoveScreenNo);
  SendToItems(*this, "GetItem", m_ItemNo);
  world().SendToAllWithTag("GetItemController", "UnDispGetItem", m_ItemNo);
  if (m_OnUseItem && m_OnDeleteUseItem) SendToItems(*this, "DeleteItem", m_UseItemNo);
  // Read after the save above, so a pick-up whose m_EventNo is also its m_DisableEventNo turns its
  // own hotspot off.
  if (Disabled()) SetTappable(*this, false);
  SendTagMessage();
  SendGimmickMessageLater();
}

}  // namespace game
