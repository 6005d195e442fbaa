/*
 * Gives hotspots their common rules and actions as free functions, plus a base class with two
 * configurable messages. Event and item rules are read from ApplicationController at the moment of
 * the call, so nothing here can go stale. Actions leave as messages to tagged objects, with the
 * calling behaviour as sender. The image helpers work on the Graphic of the hotspot's own object
 * and tolerate its absence.
 */
#include "game/room/hotspot.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/room/owner_label.hpp"

namespace game {

namespace {
using App = ApplicationController;
}

bool EventSet(int eventNo) { return App::GetEventInfo(eventNo); }

bool AllEventsSet(const std::vector<int>& events) { return std::all_of(events.begin(), events.end(), EventSet); }

// An item that is held but not selected does not count.
bool ItemSelected(int itemNo) { return App::GetItemInfo(itemNo) == Const::ItemInfo::SELECT_ITEM; }

void GoToScreen(const engine::Behaviour& from, int screenNo) { from.SendToTag("PanelWall", "OnScreenButton", screenNo); }

void SendToItems(const engine::Behaviour& from, std::string_view message, int itemNo) {
  from.SendToTag("ItemController", message, itemNo);
}

void SendToGimmick(const engine::Behaviour& from, const std::string& gimmick, const std::string& message) {
  engine::Object* room = from.world().FindWithTag("RoomController");
  // The path is searched below the room object, not in the whole scene. A missing room and a
  // missing gimmick both end in the null case below.
  engine::Object* target = room ? room->Find("ShikakeObj/" + gimmick) : nullptr;
  if (target == nullptr) {
    from.engine().log().Error("content error: " + OwnerLabel(from) + ": no gimmick 'ShikakeObj/" + gimmick + "' below the object tagged 'RoomController'; '" +
                              message + "' dropped");
    return;
  }
  from.Send(target, message);
}

engine::Graphic* HotspotImage(const engine::Behaviour& hotspot) {
  auto* image = hotspot.gameObject().GetComponent<engine::Graphic>();
  if (image == nullptr) {
    hotspot.engine().log().Error("content error: " + OwnerLabel(hotspot) + " has no image to take taps");
  }
  // May be null after the log entry, so callers have to check it.
  return image;
}

void ShowButtonArea(const engine::Behaviour& hotspot) {
  if (engine::Graphic* image = HotspotImage(hotspot)) {
    // The tint changes the colour alone; whether the image takes taps is a separate switch, so an
    // area at alpha 0 can still be tappable.
    image->SetColor({1.0f, 1.0f, 1.0f, App::m_OnDispButtonArea ? 150.0f / 255.0f : 0.0f});
  }
}

void SetTappable(const engine::Behaviour& hotspot, bool tappable) {
  if (engine::Graphic* image = HotspotImage(hotspot)) image->SetRaycastTarget(tappable);
}

bool Tappable(const engine::Behaviour& hotspot) {
  // Looks the image up directly instead of through HotspotImage, so merely asking logs no error;
  // without an image the answer is no.
  const auto* image = hotspot.gameObject().GetComponent<engine::Graphic>();
  return image != nullptr && image->raycastTarget();
}

void WarnEmptyEvents(const engine::Behaviour& hotspot, bool ruleOn, const std::vector<int>& events,
                     std::string_view field) {
  if (!ruleOn || !events.empty()) return;
  hotspot.engine().log().Warning(OwnerLabel(hotspot) + ": " + std::string(field) + " is on with no events; it reads as all set");
}

// A derived class takes these settings over with Inherit in its own Describe, as GetItemButton
// does.
void HotspotMessages::Describe(engine::TypeInfo<HotspotMessages>& t) {
  t.Setting("m_OnSendMessage", &HotspotMessages::m_OnSendMessage);
  t.Setting("m_SendMessageTag", &HotspotMessages::m_SendMessageTag);
  t.Setting("m_SendMessage", &HotspotMessages::m_SendMessage);
  t.Setting("m_OnShikakeObjSendMessage", &HotspotMessages::m_OnShikakeObjSendMessage);
  t.Setting("m_ShikakeObjName", &HotspotMessages::m_ShikakeObjName);
  t.Setting("m_ShikakeObjSendMessage", &HotspotMessages::m_ShikakeObjSendMessage);
  t.Setting("m_OnShikakeObjSendMessageDelay", &HotspotMessages::m_OnShikakeObjSendMessageDelay);
}

void HotspotMessages::SendTagMessage() {
  if (m_OnSendMessage) SendToTag(m_SendMessageTag, m_SendMessage);
}

void HotspotMessages::SendGimmickMessageLater() {
  if (!m_OnShikakeObjSendMessage) return;
  // The switch and the delay are read now, but the gimmick's name and message are read when the
  // delay ends, because the callback captures the object and not copies of them.
  After(m_OnShikakeObjSendMessageDelay, [this] { SendToGimmick(*this, m_ShikakeObjName, m_ShikakeObjSendMessage); });
}

}  // namespace game
