/*
 * Shows one inventory item close up, as a model in the close-up camera group or as a flat picture,
 * and turns a tap on it into that item's action. Awake finds the parts, and DispItem then fills
 * the board. OnItemButton first looks for the held item in the hand-over table, where a match ends
 * the board, and otherwise runs a step specific to that item. Inventory and sound work goes out as
 * messages to tagged objects, while the board keeps the item number, the model and the flags that
 * limit repeated taps.
 */
#include "game/inventory/zoom_item_camera_board.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/item_controller.hpp"

namespace game {

namespace {
using App = ApplicationController;
}  // namespace

// The bottles are opened (their content comes out silently, with the cork's sound) and their
// content is taken out (with the pick-up sound).
const std::array<ZoomItemCameraBoard::HandOverRow, 5> ZoomItemCameraBoard::kHandOvers{{
    {8, 9, 14, false, true},
    {9, 10, 15, true, false},
    {29, 30, 71, false, true},
    {30, 31, 72, true, false},
    {41, 39, 106, true, false},
}};

void ZoomItemCameraBoard::Describe(engine::TypeInfo<ZoomItemCameraBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting("m_DispImageItemNo", &ZoomItemCameraBoard::m_DispImageItemNo);
  t.Setting("m_ItemMessageOpenPrefab", &ZoomItemCameraBoard::m_ItemMessageOpenPrefab);
  t.Message("DispItem", &ZoomItemCameraBoard::DispItem);
  t.Message("OnItemButton", &ZoomItemCameraBoard::OnItemButton);
}

// Fills the close button and camera group references. DispItem depends on the group, because
// ItemParent is worked out from it. The button sits at y -320 when onAspect919 is set and at -270
// otherwise.
void ZoomItemCameraBoard::Awake() {
  FindPartsAndShowItemCamera(m_CloseButtonObj, m_ItemCameraGrpObj, "ZoomItemCameraBoard");
  PlaceLocal(m_CloseButtonObj.get(), {0.0f, App::onAspect919 ? -320.0f : -270.0f, 0.0f});
}

void ZoomItemCameraBoard::SetItemImageShown(bool shown) {
  if (engine::Object* image = gameObject().Find("ItemImage")) image->SetActive(shown);
}

// ItemController makes the model, so nothing comes back from the message. The child count taken
// beforehand is what lets NewModel tell the new model from children that were already there, so it
// must be read before sending.
void ZoomItemCameraBoard::ShowModel(int itemNo) {
  engine::Object* parent = ItemParent();
  const std::size_t before = parent ? parent->childCount() : 0;
  SendToTag("ItemController", "DispZoomItem", itemNo);
  m_ItemObj = NewModel(parent, before);
}

void ZoomItemCameraBoard::DispItem(const ZoomItemInfo& info) {
  DestroyChildren(world(), ItemParent());
  m_ItemObj.reset();
  m_ItemNo = info.itemNo;
  m_ZoomType = info.zoomType;
  // Items listed in the setting appear as a picture and leave m_ItemObj null; the others get a
  // model.
  const bool asPicture = std::find(m_DispImageItemNo.begin(), m_DispImageItemNo.end(), m_ItemNo) != m_DispImageItemNo.end();
  if (asPicture) {
    SetItemImageShown(true);
    engine::Object* image = gameObject().Find("ItemImage");
    auto* graphic = image ? image->GetComponent<engine::Image>() : nullptr;
    const ItemController* items = ItemController::Find(world());
    if (graphic != nullptr && items != nullptr) graphic->SetSprite(items->GetItemImage(m_ItemNo));
  } else {
    SetItemImageShown(false);
    ShowModel(m_ItemNo);
  }
  if (m_CloseButtonObj) m_CloseButtonObj->SetActive(true);
  const bool justPickedUp = m_ZoomType == Const::ZoomItemType::GET_ITEM;
  m_OnZoomOno = justPickedUp && m_ItemNo == 1;
  m_OnZoomHammer = justPickedUp && m_ItemNo == 23;
  // A window left from an earlier DispItem has to be stopped, or it would clear the new flags
  // early: shown at 0 s and again at 0.5 s, the old step would fire at 1.0 s instead of 1.5 s.
  if (pickUpWindow_ != 0) StopStep(pickUpWindow_);
  pickUpWindow_ = 0;
  if (m_OnZoomOno || m_OnZoomHammer) {
    pickUpWindow_ = After(kPickUpWindow, [this] {
      pickUpWindow_ = 0;
      m_OnZoomOno = false;
      m_OnZoomHammer = false;
    });
  }
}

// Row {8, 9, 14, false, true} removes item 8, gives item 9 through the silent message, plays the
// cork and saves event 14. A tap on item 9 then matches the second row and leads to item 10.
void ZoomItemCameraBoard::HandOver(const HandOverRow& row) {
  SendToTag("ItemController", "DeleteItem", row.itemNo);
  // The next item's board replaces this one.
  SendToTag("ItemController", row.pickUpSound ? "GetItem" : "GetItemSoundNashi", row.nextItemNo);
  if (row.cork) SendToTag("AudioMixerController", "PlayOpenCorkSound");
  App::SaveEventInfoProc(row.eventNo);
  world().Destroy(&gameObject());
}

void ZoomItemCameraBoard::OnItemButton() {
  if (m_OnButton) return;
  Busy busy(m_OnButton);
  for (const auto& row : kHandOvers) {
    if (row.itemNo != m_ItemNo) continue;
    busy.Keep();  // the board goes
    HandOver(row);
    return;
  }
  switch (m_ItemNo) {
    case 1:  // the axe
      // The flag has two uses: during the pick-up window it blocks the tap, and after the first
      // accepted tap it stays set, so the pose and event 34 are not repeated.
      if (m_OnZoomOno) break;
      m_OnZoomOno = true;
      App::SaveEventInfoProc(34);
      Pose(m_ItemObj.get(), {0.0038f, 0.0849f, -0.2398f}, {-70.69f, 0.0f, -0.994f}, 0.6f);
      break;
    case 10:  // the scroll unrolls
      if (m_OnOpenMessage) break;
      m_OnOpenMessage = true;
      App::SaveEventInfoProc(42);
      if (m_ItemObj) world().Destroy(m_ItemObj.get());
      m_ItemObj.reset();
      // By now the rolled model is already being destroyed, so a missing template leaves no model;
      // the error is logged and the sound still plays.
      if (m_ItemMessageOpenPrefab.empty()) {
        engine().log().Error("ZoomItemCameraBoard: no template for the open scroll");
      } else if (engine::Object* parent = ItemParent()) {
        m_ItemObj = engine().content().Instantiate(world(), m_ItemMessageOpenPrefab.name, parent);
        Pose(m_ItemObj.get(), {0.0f, -0.011f, 0.027f}, {-68.257f, 0.0f, 0.0f}, 0.3f);
      }
      SendToTag("AudioMixerController", "PlayOpenMakimonoSound");
      break;
    case 21:  // the mission letter: its picture gives way to its model
      if (m_OnOpenMessage) break;
      m_OnOpenMessage = true;
      SetItemImageShown(false);
      ShowModel(21);
      SendToTag("AudioMixerController", "PlayOpenMakimonoSound");
      break;
    case 23:  // the hammer
      if (m_OnZoomHammer) break;
      m_OnZoomHammer = true;
      Pose(m_ItemObj.get(), {0.0f, -0.099f, 0.228f}, {-66.763f, 0.0f, 0.0f}, 0.7f);
      break;
    case 27:  // the light
      // On these two screens the held item itself changes from 27 to 28. As m_ItemNo is then 28,
      // which has neither a row nor a case, further taps do nothing.
      if (App::nowScreenNo == 750 || App::nowScreenNo == 760) {
        App::SaveEventInfoProc(67);
        ChangeItemProc(ChangeItemInfo(27, 28));
        SendToTag("AudioMixerController", "PlaySwitchSound");
        SendToTag("RoomController", "DispKurayamiSpot");
      } else {
        // Elsewhere only the model alternates, 28 on the first tap and 27 on the second. m_ItemNo
        // stays 27, which keeps this case reachable.
        DestroyChildren(world(), ItemParent());
        SendToTag("AudioMixerController", "PlaySwitchSound");
        m_OnLight = !m_OnLight;
        ShowModel(m_OnLight ? 28 : 27);
      }
      break;
    default:
      break;
  }
}

void ZoomItemCameraBoard::ChangeItemProc(const ChangeItemInfo& info) {
  m_ItemNo = info.afterItemNo;
  ChangeHeldItem(world(), info);
  DestroyChildren(world(), ItemParent());
  ShowModel(info.afterItemNo);
}

void ZoomItemCameraBoard::CloseSteps() {
  CloseWithItemCamera(m_ItemCameraGrpObj.get());
  MoveOnFromScreen748();
}

}  // namespace game
