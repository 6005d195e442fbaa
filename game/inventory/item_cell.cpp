/*
 * Keeps one bar cell in step with its item's state and its slot in the table. Taps move the item
 * from GET_ITEM to SELECT_ITEM to ZOOM_ITEM, and the frame is lit and spins from the first of
 * these steps. Messages sent by tag reach every cell, so the handlers that concern one item
 * compare its number with m_ItemNo before acting. States and slots live in ApplicationController;
 * the cell holds its number and the parts found in Awake.
 */
#include "game/inventory/item_cell.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/item_controller.hpp"
#include "game/navigation/set_camera_pos.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;

// Every item held in a bar slot in state `from` goes to `to`, saved after each change when
// `saveEach`.
void HeldItemsFromTo(int from, int to, bool saveEach) {
  for (int itemNo : App::itemTBL) {
    // The number is tested first because a slot may be a hole, which has no state to look up.
    if (App::IsItemNo(itemNo) && App::GetItemInfo(itemNo) == from) {
      App::SetItemInfo(itemNo, to);
      if (saveEach) App::SaveItemInfoProc();
    }
  }
}

}  // namespace

void ItemCell::Describe(engine::TypeInfo<ItemCell>& t) {
  t.Setting("m_FrameWakuImageOnColor", &ItemCell::m_FrameWakuImageOnColor);
  t.Message("SetItemNo", &ItemCell::SetItemNo);
  t.Message("UnDispFrameImage", &ItemCell::UnDispFrameImage);
  t.Message("UnDispFrameImageFromZoomBoard", &ItemCell::UnDispFrameImageFromZoomBoard);
  t.Message("DeleteItem", &ItemCell::DeleteItem);
  t.Message("DeleteItemPointingAtItemNo", &ItemCell::DeleteItemPointingAtItemNo);
  t.Message("ChangeItemImage", &ItemCell::ChangeItemImage);
  t.Message("ReplaceItemNo", &ItemCell::ReplaceItemNo);
  t.Message("OnItemButton", &ItemCell::OnItemButton);
}

void ItemCell::Awake() {
  engine::Object* image = gameObject().Find("ItemImage");
  m_ItemImage = image ? image->GetComponent<engine::Image>() : nullptr;
  m_FrameImageObj = gameObject().Find("FrameImage");
  engine::Object* frame = gameObject().Find("FrameImage/FrameWakuImage");
  m_FrameWakuImage = frame ? frame->GetComponent<engine::Image>() : nullptr;
  if (!m_ItemImage || !m_FrameImageObj || !m_FrameWakuImage) {
    engine().log().Error("ItemCell: '" + gameObject().name() +
                         "' lacks the image 'ItemImage' or the frame 'FrameImage/FrameWakuImage'");
  }
}

void ItemCell::OnEnable() {
  // Acts once, so a selected cell that is hidden and shown again keeps its lit, spinning frame.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  UnDispFrameImage();
}

void ItemCell::Update(float dt) {
  if (!m_OnKaiten || !m_FrameImageObj) return;
  // At dt = 1/60 s the turn is -2 degrees and at 1/30 s it is -4, so the speed stays at -120
  // degrees per second at either frame rate.
  m_FrameImageObj->transform().RotateBy({0.0f, 0.0f, kSpinDegreesPerTick * dt * 60.0f});
}

void ItemCell::SetNumber(int itemNo) {
  m_ItemNo = itemNo;
  gameObject().SetName("ItemCell" + std::to_string(itemNo));
}

void ItemCell::SetItemNo(int itemNo) {
  SetNumber(itemNo);
  engine::Image* image = m_ItemImage.get();
  // The number and name are set by now, so a cell without a picture still answers taps and
  // deletes.
  if (image == nullptr) return;
  if (const ItemController* items = ItemController::Find(world())) image->SetSprite(items->GetItemImage(itemNo));
  if (const auto size = ItemSize(engine().content(), itemNo)) {
    SetRectSize(&image->gameObject(), {static_cast<float>(size->sizex), static_cast<float>(size->sizey)});
  }
}

void ItemCell::UnDispFrameImage() {
  if (m_FrameWakuImage) m_FrameWakuImage->SetColor32(CONST_OFF_COLOR);
  m_OnKaiten = false;
  // Ending the spin alone would leave the frame tilted at the angle Update had reached.
  if (m_FrameImageObj) m_FrameImageObj->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void ItemCell::UnDispFrameImageFromZoomBoard() {
  // Just a selected item goes back; in other states the frame goes off and the state stays.
  if (App::GetItemInfo(m_ItemNo) == Item::SELECT_ITEM) {
    App::SetItemInfo(m_ItemNo, Item::GET_ITEM);
    App::SaveItemInfoProc();
  }
  UnDispFrameImage();
}

void ItemCell::DeleteItem(int itemNo) {
  if (itemNo != m_ItemNo) return;
  // A second delete in the same frame finds no slot left and writes none.
  if (const int slot = SlotOf(itemNo); slot >= 0) {
    // The slot becomes a hole here; the next pick-up closes it.
    App::SetItemTBL(slot, App::kEmptySlot);
    App::SaveItemTBLProc(slot);
  }
  world().Destroy(&gameObject());
}

void ItemCell::ChangeItemImage(const ChangeItemInfo& info) {
  if (info.beforeItemNo == m_ItemNo) SetItemNo(info.afterItemNo);
}

// Changes number and name but keeps picture and size, unlike ChangeItemImage.
void ItemCell::ReplaceItemNo(const ChangeItemInfo& info) {
  if (info.beforeItemNo == m_ItemNo) SetNumber(info.afterItemNo);
}

void ItemCell::OnItemButton() {
  if (App::onMoveLock) return;  // silent
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  // In a state other than the two below, ZOOM_ITEM included, the tap sounds and changes nothing.
  const int state = App::GetItemInfo(m_ItemNo);
  if (state == Item::GET_ITEM) {
    // Must come before this cell's frame is lit, since the message reaches this cell too and would
    // put it out again.
    world().SendToAllWithTag("ItemCell", "UnDispFrameImage");
    HeldItemsFromTo(Item::SELECT_ITEM, Item::GET_ITEM, false);
    if (m_FrameWakuImage) m_FrameWakuImage->SetColor32(m_FrameWakuImageOnColor);
    m_OnKaiten = true;
    App::SetItemInfo(m_ItemNo, Item::SELECT_ITEM);
    App::SaveItemInfoProc();
  } else if (state == Item::SELECT_ITEM) {
    // Puts back a bar item still marked as zoomed, so that this one is the only ZOOM_ITEM in the
    // bar.
    HeldItemsFromTo(Item::ZOOM_ITEM, Item::GET_ITEM, true);
    App::SetItemInfo(m_ItemNo, Item::ZOOM_ITEM);
    App::SaveItemInfoProc();
    SendToTag("UIController", "DispZoomItemBoard", ZoomItemInfo(m_ItemNo, Const::ZoomItemType::ZOOM_ITEM));
  }
}

}  // namespace game
