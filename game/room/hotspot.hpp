#pragma once
// What the room's hotspots share: the event and item rules, the moves, the messages to the
// gimmicks below the room's "ShikakeObj", and whether a hotspot's image takes taps.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
class Graphic;
}

namespace game {

// Every listed event is set (an empty list counts as all set).
bool AllEventsSet(const std::vector<int>& events);
bool EventSet(int eventNo);
// The item is the selected one.
bool ItemSelected(int itemNo);

// "OnScreenButton"(screenNo) to the object tagged `PanelWall`.
void GoToScreen(const engine::Behaviour& from, int screenNo);
// "GetItem", "DeleteItem" ... (itemNo) to the object tagged `ItemController`.
void SendToItems(const engine::Behaviour& from, std::string_view message, int itemNo);
// The message to the child `gimmick` of the room's "ShikakeObj". A missing gimmick is logged as
// an error and the message dropped; the caller goes on.
void SendToGimmick(const engine::Behaviour& from, const std::string& gimmick, const std::string& message);

// The hotspot's own image (logged when it has none).
engine::Graphic* HotspotImage(const engine::Behaviour& hotspot);
// The debug tint of hotspot areas on the hotspot's image: white at 150/255 while
// `m_OnDispButtonArea` is on, clear while it is off.
void ShowButtonArea(const engine::Behaviour& hotspot);
// Whether the hotspot's image takes taps.
void SetTappable(const engine::Behaviour& hotspot, bool tappable);
bool Tappable(const engine::Behaviour& hotspot);
// Warns at creation about a rule that is on but lists no event (it then reads as all set).
void WarnEmptyEvents(const engine::Behaviour& hotspot, bool ruleOn, const std::vector<int>& events,
                     std::string_view field);

// The two configured messages that the pick-up and use hotspots share: one to a tag at once,
// one to a gimmick after a delay.
class HotspotMessages : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HotspotMessages>& t);

  bool m_OnSendMessage = false;
  std::string m_SendMessageTag;
  std::string m_SendMessage;
  bool m_OnShikakeObjSendMessage = false;
  std::string m_ShikakeObjName;
  std::string m_ShikakeObjSendMessage;
  float m_OnShikakeObjSendMessageDelay = 0;

 protected:
  // Each when it is on.
  void SendTagMessage();
  void SendGimmickMessageLater();
};

}  // namespace game
