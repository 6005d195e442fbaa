/*
 * Runs the opening and closing that the close-up boards share. The first enabling hides the menu
 * and hands over to FirstEnabled; the close button punches its picture, then runs the board's
 * CloseSteps and destroys the board. Boards call the protected helpers from these hooks, and the
 * free functions find, clear and pose models or swap one held item for another. Derived boards use
 * m_OnButton for their own taps too, so a tap in progress also holds off closing.
 */
#include "game/inventory/zoom_board.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"

namespace game {

namespace {
using App = ApplicationController;
using Item = Const::ItemInfo;
}  // namespace

void ZoomBoard::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  SendToTag("UIController", "UnDispMenuButtonForZoomBoard");
  FirstEnabled();
}

void ZoomBoard::OnCloseButton() {
  if (m_OnButton) return;
  // Not cleared again on this path, so a second tap during the 0.2 s punch cannot run the close
  // steps twice.
  m_OnButton = true;
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  engine::Object* image = m_CloseImageObj.get();
  if (image == nullptr) {
    engine().log().Warning("close-up board '" + gameObject().name() + "' has no close picture; it closes unpunched");
    Close();
    return;
  }
  engine().tweens()
      .PunchScale(image, this, glm::vec3(kClosePunch), kClosePunchSeconds, 1, 0.0f)
      .OnComplete([this] { Close(); });
}

void ZoomBoard::Close() {
  // Comes first because the steps still use the board's own references.
  CloseSteps();
  world().Destroy(&gameObject());
}

void ZoomBoard::ReleaseZoomedItem() {
  // Goes through all items and not the bar slots, since ChangeHeldItem can leave an item in
  // ZOOM_ITEM that has no slot.
  for (int i = 0; i < App::kItemCount; ++i) {
    if (App::GetItemInfo(i) != Item::ZOOM_ITEM) continue;
    App::SetItemInfo(i, Item::GET_ITEM);
    App::SaveItemInfoProc();
    break;
  }
  world().SendToAllWithTag("ItemCell", "UnDispFrameImageFromZoomBoard");
}

void ZoomBoard::ShowMenu() { SendToTag("UIController", "DispMenuButtonForZoomBoard"); }

void ZoomBoard::FindPartsAndShowItemCamera(engine::Ref& closeButton, engine::Ref& cameraGroup, const char* who) {
  closeButton = gameObject().Find("CloseButton");
  m_CloseImageObj = gameObject().Find("CloseButton/Image");
  if (!closeButton) engine().log().Error(std::string(who) + ": no child 'CloseButton'");
  cameraGroup = FindItemCameraGroup(world(), who);
  if (cameraGroup) cameraGroup->SetActive(true);
}

void ZoomBoard::CloseWithItemCamera(engine::Object* cameraGroup) {
  // These steps run without a camera group as well, so the item state and the menu come back in
  // either case.
  ReleaseZoomedItem();
  ShowMenu();
  SendToTag("ItemController", "DeleteZoomItem");
  if (cameraGroup != nullptr) cameraGroup->SetActive(false);
}

void ZoomBoard::MoveOnFromScreen748() {
  // Any state but NO_ITEM counts, so the item may be held, placed or used up.
  if (App::nowScreenNo == 748 && App::GetItemInfo(43) != Item::NO_ITEM) SendToTag("PanelWall", "OnScreenButton", 749);
}

engine::Object* FindItemCameraGroup(engine::World& world, const char* who) {
  engine::Object* room = world.FindWithTag("RoomController");
  engine::Object* group = room ? room->Find("ItemCameraGrp") : nullptr;
  if (group == nullptr) world.log().Error(std::string(who) + ": no 'ItemCameraGrp' below the object tagged 'RoomController'");
  return group;
}

engine::Object* ItemModelParent(engine::Object* cameraGroup) {
  return cameraGroup ? cameraGroup->Find("itemObj") : nullptr;
}

void DestroyChildren(engine::World& world, engine::Object* o) {
  if (o == nullptr) return;
  for (std::size_t i = 0; i < o->childCount(); ++i) world.Destroy(o->child(i));
}

engine::Object* NewModel(engine::Object* parent, std::size_t childrenBefore) {
  // The count has to be taken before the model is asked for; if it has not grown since, no model
  // was made.
  if (parent == nullptr || parent->childCount() <= childrenBefore) return nullptr;
  return parent->child(parent->childCount() - 1);
}

void Pose(engine::Object* o, const glm::vec3& position, const glm::vec3& euler, float scale) {
  if (o == nullptr) return;
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(glm::vec3(scale));
}

void ChangeHeldItem(engine::World& world, const ChangeItemInfo& info) {
  App::SetItemInfo(info.beforeItemNo, Item::DELETE_ITEM);
  // Written second, so with two equal numbers the item ends as ZOOM_ITEM. That state is also what
  // lets ReleaseZoomedItem return the new item to GET_ITEM on closing.
  App::SetItemInfo(info.afterItemNo, Item::ZOOM_ITEM);
  App::SaveItemInfoProc();
  const int slot = SlotOf(info.beforeItemNo);
  if (slot < 0) return;  // not in the bar: the states change all the same
  App::SetItemTBL(slot, info.afterItemNo);
  App::SaveItemTBLProc(slot);
  world.SendToAllWithTag("ItemCell", "ChangeItemImage", info);
}

}  // namespace game
