/*
 * Runs the room's set-up as a cascade of messages and switches its darkness overlay. SetRoom
 * messages the item controller's tag and then three child groups, whose components pass their own
 * init message on through Forward. The overlay methods share m_KurayamiCameraGrp, found once in
 * Awake: they pick one of two images and then switch the whole group on. A missing set-up group
 * throws, while a missing overlay is logged and leaves the overlay calls without effect.
 */
#include "game/room/room_controller.hpp"

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"
#include "game/core/application_controller.hpp"

namespace game {

// The subclass fixes the message: ShikakeHikidashi, for one, receives "InitShikakeHikidashi" and
// forwards "InitHikidashi". The empty braces stand for the absent argument.
void ShikakeGroup::Forward(const char* message) {
  world().BroadcastToChildren(gameObject(), message, {}, engine::Receiver::Optional);
}

void RoomController::Describe(engine::TypeInfo<RoomController>& t) {
  t.Message("SetRoom", &RoomController::SetRoom);
  t.Message("SetTitleObject", &RoomController::SetTitleObject);
  t.Message("SetClearObject", &RoomController::SetClearObject);
  t.Message("DispKurayami", &RoomController::DispKurayami);
  t.Message("DispKurayamiSpot", &RoomController::DispKurayamiSpot);
  t.Message("UnDispKurayami", &RoomController::UnDispKurayami);
  t.Message("CheckDispKurayami", &RoomController::CheckDispKurayami);
}

void RoomController::Awake() {
  m_KurayamiCameraGrp = gameObject().Find("KurayamiCameraGrp");
  // Logging is enough here because the users of this reference test it before they touch it.
  if (!m_KurayamiCameraGrp) engine().log().Error("RoomController: no child 'KurayamiCameraGrp'");
}

void RoomController::SendToChild(const char* child, const char* message) {
  engine::Object* group = gameObject().Find(child);
  // The three groups are part of the room's fixed tree: without one the set-up cannot go on.
  if (group == nullptr) throw engine::ContentError(std::string("room has no child '") + child + "'");
  Send(group, message);
}

// The steps run in this order and a missing group stops the rest. Without "ShikakeHiraki", for
// example, the item and "ShikakeHikidashi" messages have already gone out, and "InitShikake" is
// not sent.
void RoomController::SetRoom() {
  SendToTag("GetItemController", "InitGetItemController");
  SendToChild("ShikakeHikidashi", "InitShikakeHikidashi");
  SendToChild("ShikakeHiraki", "InitShikakeHiraki");
  SendToChild("ShikakeObj", "InitShikake");
}

// Sets both images each time, so the one from the other mode cannot stay on. It does not switch
// the group itself, and an image that is not found is skipped silently.
void RoomController::SetActiveKurayami(bool dark, bool spot) {
  engine::Object* group = m_KurayamiCameraGrp.get();
  if (group == nullptr) return;
  if (engine::Object* image = group->Find("KurayamiCanvas/KurayamiImage")) image->SetActive(dark);
  if (engine::Object* image = group->Find("KurayamiCanvas/KurayamiSpotImage")) image->SetActive(spot);
}

void RoomController::DispKurayami() {
  SetActiveKurayami(true, false);
  // The group comes on after its images are set, so it appears with the right one already chosen.
  if (m_KurayamiCameraGrp) m_KurayamiCameraGrp->SetActive(true);
}

void RoomController::DispKurayamiSpot() {
  SetActiveKurayami(false, true);
  if (m_KurayamiCameraGrp) m_KurayamiCameraGrp->SetActive(true);
}

void RoomController::UnDispKurayami() {
  // The images keep their last state; the next call that shows the overlay sets both again.
  if (m_KurayamiCameraGrp) m_KurayamiCameraGrp->SetActive(false);
}

void RoomController::CheckDispKurayami() {
  // The event is read at each call, so an overlay already on keeps its image until this message
  // comes again.
  if (ApplicationController::GetEventInfo(67)) DispKurayamiSpot();
  else DispKurayami();
}

}  // namespace game
