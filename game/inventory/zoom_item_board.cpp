/*
 * Shows an item close up, either as a flat picture or as a book model that opens and turns a page,
 * and gives the plain book and memo boards their opening sounds. The item comes with "DispItem"
 * or, if none has arrived by Start, from the m_ItemNo setting. For the book, the item controller
 * makes the model under the shared camera group and the board then picks it out there. Taps move
 * m_BookStatus from step to step, and closing runs through the base class to CloseSteps.
 */
#include "game/inventory/zoom_item_board.hpp"

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/item_controller.hpp"
#include "game/navigation/set_camera_pos.hpp"

namespace game {

namespace {

using App = ApplicationController;

// Close-up boards of screen content show their item as opened from the bar.
ZoomItemInfo DefaultInfo(int itemNo) { return ZoomItemInfo(itemNo, Const::ZoomItemType::ZOOM_ITEM); }

}  // namespace

// ---- ZoomItemBoard ---------------------------------------------------------------------

void ZoomItemBoard::Describe(engine::TypeInfo<ZoomItemBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting("m_ItemImage", &ZoomItemBoard::m_ItemImage);
  // The member belongs to ZoomBoard, so its address is a pointer to a ZoomBoard member; the
  // explicit type argument lets it convert to one of ZoomItemBoard.
  t.Setting<engine::Ref>("m_CloseImageObj", &ZoomItemBoard::m_CloseImageObj);
  t.Setting("m_ItemNo", &ZoomItemBoard::m_ItemNo);
  t.Message("DispItem", &ZoomItemBoard::DispItem);
  t.Message("OnItemButton", &ZoomItemBoard::OnItemButton);
  t.Message("ChangeItemProc", &ZoomItemBoard::ChangeItemProc);
}

void ZoomItemBoard::Start() {
  // Without the test, an item sent before Start would be shown a second time.
  if (!shown_) DispItem(DefaultInfo(m_ItemNo));
}

void ZoomItemBoard::ShowPicture(int itemNo) {
  const ItemController* items = ItemController::Find(world());
  if (m_ItemImage && items != nullptr) m_ItemImage->SetSprite(items->GetItemImage(itemNo));
}

void ZoomItemBoard::DispItem(const ZoomItemInfo& info) {
  shown_ = true;
  m_ItemNo = info.itemNo;
  ShowPicture(m_ItemNo);
  engine::Image* image = m_ItemImage.get();
  // An item without a size entry leaves the picture's rect as it is.
  if (const auto size = ItemSize(engine().content(), m_ItemNo); size && image != nullptr) {
    SetRectSize(&image->gameObject(), {static_cast<float>(size->zoomsizex), static_cast<float>(size->zoomsizey)});
  }
}

void ZoomItemBoard::ChangeItemProc(const ChangeItemInfo& info) {
  m_ItemNo = info.afterItemNo;
  ChangeHeldItem(world(), info);
  // Only the picture changes; the rect keeps the size that DispItem gave it.
  ShowPicture(m_ItemNo);
}

void ZoomItemBoard::CloseSteps() {
  ReleaseZoomedItem();
  ShowMenu();
}

// ---- ZoomItemBookBoard -----------------------------------------------------------------

void ZoomItemBookBoard::Describe(engine::TypeInfo<ZoomItemBookBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting("m_ItemNo", &ZoomItemBookBoard::m_ItemNo);
  t.Message("DispItem", &ZoomItemBookBoard::DispItem);
  t.Message("OnItemButton", &ZoomItemBookBoard::OnItemButton);
}

void ZoomItemBookBoard::Awake() { FindPartsAndShowItemCamera(m_CloseButtonObj, m_ItemCameraGrpObj, "ZoomItemBookBoard"); }

void ZoomItemBookBoard::Start() {
  if (!shown_) DispItem(DefaultInfo(m_ItemNo));
}

void ZoomItemBookBoard::DispItem(const ZoomItemInfo& info) {
  shown_ = true;
  engine::Object* parent = ItemModelParent(m_ItemCameraGrpObj.get());
  // Old models stay in the list until the end of the frame and still count in `before`. With one
  // old model `before` is 1, and the new one is found at index 1.
  DestroyChildren(world(), parent);
  m_ItemNo = info.itemNo;
  const std::size_t before = parent ? parent->childCount() : 0;
  // The controller makes the model while handling this message, so the next line can already look
  // for it.
  SendToTag("ItemController", "DispZoomItem", m_ItemNo);
  m_ItemObj = NewModel(parent, before);
  m_BookAnimator = m_ItemObj ? m_ItemObj->GetComponentInChildren<engine::Animator>() : nullptr;
  if (m_BookAnimator) {
    m_BookAnimator->Play("closeBookStatus");
  } else {
    engine().log().Warning("ZoomItemBookBoard: item " + std::to_string(m_ItemNo) + " has no book model with an animator");
  }
  // A newly shown book starts closed, whatever page the last one was on, and the next tap opens
  // it.
  m_BookStatus = CONST_CLOSE_BOOK;
  if (m_CloseButtonObj) m_CloseButtonObj->SetActive(true);
}

void ZoomItemBookBoard::SetTrigger(const char* trigger) {
  // Without an animator the steps and sounds go on and the model stays still.
  if (m_BookAnimator) m_BookAnimator->SetTrigger(trigger);
}

void ZoomItemBookBoard::OnItemButton() {
  if (m_OnButton) return;
  // Clears m_OnButton on leaving the handler, so the page turns below take the next tap at once;
  // just the opening keeps it set for longer.
  Busy busy(m_OnButton);
  // 0 -> 1 -> 2 -> 3 -> 2 -> 3 ...
  m_BookStatus = m_BookStatus + 1 >= 4 ? 2 : m_BookStatus + 1;
  switch (m_BookStatus) {
    case 1: {
      // Saved before the model is looked for, so the event counts even when there is no book to
      // move.
      App::SaveEventInfoProc(25);
      SetTrigger("openBook");
      SendToTag("AudioMixerController", "PlayBookTurnPageSound");
      engine::Object* book = m_ItemObj.get();
      if (book == nullptr) break;  // nothing to move: the board stays usable
      auto& tweens = engine().tweens();
      tweens.RotateTo(book, this, {86.858f, 86.983f, -92.175f}, kOpenSeconds);
      // Turn and move last equally long, so one completion is enough to free the buttons. Until
      // then both taps and the close button are ignored.
      tweens.Move(book, this, {0.0545f, 0.2063f, 0.1399f}, kOpenSeconds).OnComplete([this] { m_OnButton = false; });
      // Without this the flag would clear on return, and a tap could start the next step while the
      // book is still moving.
      busy.Keep();
      break;
    }
    case 2:
      SetTrigger("openPage1");
      SendToTag("AudioMixerController", "PlayBookTurnPageSound");
      break;
    // Status 3. The next tap finds 3 + 1 >= 4 and goes back to 2, so the page opens and closes in
    // turn and the cover stays open.
    default:
      SetTrigger("closePage1");
      SendToTag("AudioMixerController", "PlayBookTurnPageSound");
      break;
  }
}

void ZoomItemBookBoard::CloseSteps() { CloseWithItemCamera(m_ItemCameraGrpObj.get()); }

// ---- ZoomBookBoard, ZoomMemoBoard ------------------------------------------------------

void ZoomBookBoard::Describe(engine::TypeInfo<ZoomBookBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting<engine::Ref>("m_CloseImageObj", &ZoomBookBoard::m_CloseImageObj);
}

void ZoomBookBoard::FirstEnabled() { SendToTag("AudioMixerController", "PlayBookTurnPageSound"); }

void ZoomMemoBoard::Describe(engine::TypeInfo<ZoomMemoBoard>& t) {
  t.Inherit<ZoomBoard>();
  t.Setting("m_OnEvent", &ZoomMemoBoard::m_OnEvent);
  t.Setting("m_EventNo", &ZoomMemoBoard::m_EventNo);
}

// Found by path here, whereas the plain book board gets its close picture as a setting.
void ZoomMemoBoard::Awake() { m_CloseImageObj = gameObject().Find("CloseButton/Image"); }

void ZoomMemoBoard::FirstEnabled() {
  SendToTag("AudioMixerController", "PlayOpenMemoSound");
  // Part of the first enabling, so showing the same board again does not save the event again.
  // Without m_OnEvent the number is not used.
  if (m_OnEvent) App::SaveEventInfoProc(m_EventNo);
}

}  // namespace game
