/*
 * Keeps the item states, the slot table and the cell objects of the bar in step. A pick-up is
 * checked, sets the state, closes the holes in the table, takes the first free slot, gets a cell
 * and is saved. For an item that leaves, the state is written here, while its cell empties the
 * slot and destroys itself. Arrows and bar width follow from the number of held items after a
 * pick-up, a removal or a rebuild by InitItemProc. Awake must have found the bar's parts before
 * any of this shows. The controller also hands out item pictures and makes the close-up models.
 */
#include "game/inventory/item_controller.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/core/records.hpp"
#include "game/inventory/bar.hpp"
#include "game/inventory/item_cell.hpp"
#include "game/navigation/set_camera_pos.hpp"
#include "game/room/audio_mixer_controller.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Key = Const::PlayerPrefsKey;

// The bar's layout on one aspect class.
struct BarLayout {
  // Width of the scroll view while it is not narrowed for the arrows.
  float width;
  // The right arrow stands at +arrowX and the left one at -arrowX.
  float arrowX;
  int arrowsAbove;  // arrows shown when more items are held
  // When set, the scroll view shrinks to kNarrowWidth as long as the arrows show.
  bool narrowsWithArrows;
};

// The flags are tested in this order and the first one set wins; with none set, kOther applies.
// The layouts are static, so the returned reference stays valid after the call.
const BarLayout& CurrentLayout() {
  static constexpr BarLayout k34{800, 410, 8, false};
  static constexpr BarLayout k4159{730, 380, 7, false};
  static constexpr BarLayout k23{686, 358, 6, false};
  static constexpr BarLayout kOther{600, 305, 5, true};
  if (App::onAspect34) return k34;
  if (App::onAspect4159) return k4159;
  if (App::onAspect23) return k23;
  return kOther;
}

constexpr float kBarHeight = 110;
constexpr float kNarrowWidth = 580;

std::string ItemText(int itemNo) { return "item " + std::to_string(itemNo); }

// False, logged, for a number that is no item.
bool CheckItemNo(engine::Log& log, int itemNo, const char* what) {
  if (App::IsItemNo(itemNo)) return true;
  log.Error(std::string("ItemController: ") + what + " of " + ItemText(itemNo) + ", which is outside 0..59; ignored");
  return false;
}

}  // namespace

void ItemController::Describe(engine::TypeInfo<ItemController>& t) {
  t.Setting("m_ItemPrefab", &ItemController::m_ItemPrefab);
  t.Setting("m_ItemImageSprite", &ItemController::m_ItemImageSprite);
  t.Setting("m_TolvanaLogoMarkSprite", &ItemController::m_TolvanaLogoMarkSprite);
  t.Setting("m_ItemCellPrefab", &ItemController::m_ItemCellPrefab);
  t.Setting("m_ItemCellPachinkoPrefab", &ItemController::m_ItemCellPachinkoPrefab);
  t.Setting("m_ItemFrameBGColor", &ItemController::m_ItemFrameBGColor);
  t.Setting("m_ItemFrameBGSecondColor", &ItemController::m_ItemFrameBGSecondColor);
  // Senders reach these methods by the strings given here, so a changed name has to change at each
  // sender too, such as "DispZoomItem" in the book board.
  t.Message("GetItem", &ItemController::GetItem);
  t.Message("GetItemSoundNashi", &ItemController::GetItemSoundNashi);
  t.Message("GetAgainItem", &ItemController::GetAgainItem);
  t.Message("GetItemProc", &ItemController::GetItemProc);
  t.Message("PutItem", &ItemController::PutItem);
  t.Message("PutItem2", &ItemController::PutItem2);
  t.Message("DeleteItem", &ItemController::DeleteItem);
  t.Message("SetActiveItemSlot", &ItemController::SetActiveItemSlot);
  t.Message("InitItemProc", &ItemController::InitItemProc);
  t.Message("DispZoomItem", &ItemController::DispZoomItem);
  t.Message("DeleteZoomItem", &ItemController::DeleteZoomItem);
  t.Message("SetItemField", &ItemController::SetItemField);
  t.Message("SetItemFrameBGColor", &ItemController::SetItemFrameBGColor);
  t.Message("SetItemFrameBGColorSecond", &ItemController::SetItemFrameBGColorSecond);
  t.Message("UnDispItemCellForScreenShot", &ItemController::UnDispItemCellForScreenShot);
  t.Message("DispItemCellForScreenShot", &ItemController::DispItemCellForScreenShot);
}

void ItemController::Awake() {
  engine::Log& log = engine().log();
  // Logs a missing part and lets Awake go on, so one start can report several of them.
  const auto need = [&log](bool found, const std::string& what) {
    if (!found) log.Error("ItemController: no " + what);
  };
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  need(static_cast<bool>(m_AudioSource), "sound player of its own for the pick-up sound");
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  engine::Object* bar = canvas ? canvas->Find(kBarPath) : nullptr;
  need(bar != nullptr, std::string("bar '") + kBarPath + "' below the object tagged 'CanvasUI'");
  m_GrpItemSlotObj = bar;
  // The children are looked up only below a bar that exists, so a missing bar gives one message
  // instead of one for each child.
  if (bar != nullptr) {
    engine::Object* frame = bar->Find("ItemFrameBG");
    m_ItemFrameBGImage = frame ? frame->GetComponent<engine::Image>() : nullptr;
    need(static_cast<bool>(m_ItemFrameBGImage), "image 'ItemFrameBG' in the bar");
    m_ArrowObj = bar->Find("ArrowObj");
    RObj = bar->Find("ArrowObj/Robj");
    LObj = bar->Find("ArrowObj/Lobj");
    need(m_ArrowObj && RObj && LObj, "arrows 'ArrowObj/Robj' and 'ArrowObj/Lobj' in the bar");
    engine::Object* view = bar->Find("ScrollView");
    m_ItemScrollViewRT = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    need(static_cast<bool>(m_ItemScrollViewRT), "rect 'ScrollView' in the bar");
    m_ItemCellContentObj = bar->Find("ScrollView/Content");
    need(static_cast<bool>(m_ItemCellContentObj), "cell parent 'ScrollView/Content' in the bar");
  }
  engine::Object* room = world().FindWithTag("RoomController");
  // The same object that the boards reach through ItemModelParent, which is how they find the
  // models made here.
  m_ItemCameraGrpItemObj = room ? room->Find("ItemCameraGrp/itemObj") : nullptr;
  need(static_cast<bool>(m_ItemCameraGrpItemObj), "model parent 'ItemCameraGrp/itemObj' below the object tagged 'RoomController'");
  SetActiveItemSlot(true);
}

ItemController* ItemController::Find(engine::World& world) {
  engine::Object* o = world.FindWithTag("ItemController");
  auto* c = o ? o->GetComponent<ItemController>() : nullptr;
  if (c == nullptr) world.log().Error("no ItemController on an object tagged 'ItemController'");
  return c;
}

// ---- pick-ups --------------------------------------------------------------------------

bool ItemController::CanTake(int itemNo, const char* what) const {
  // GetItemProc relies on a true result for a free slot: a new item passes with at most 19 held,
  // so its slot after compacting is 19 at the highest. An item already in the bar passes even when
  // all 20 are taken.
  if (!CheckItemNo(engine().log(), itemNo, what)) return false;
  if (SlotOf(itemNo) < 0 && HeldCount() >= App::kSlotCount) {
    engine().log().Error(std::string("ItemController: the bar is full (20 items); ") + what + " of " +
                         ItemText(itemNo) + " refused");
    return false;
  }
  return true;
}

void ItemController::PlayGetItemSound() {
  if (m_AudioSource) PlayAtEffectVolume(*m_AudioSource);
}

void ItemController::GetItem(int itemNo) {
  // GetItemProc checks again, but it returns nothing; without this test a refused item would still
  // sound and open its board.
  if (!CanTake(itemNo, "GetItem")) return;
  PlayGetItemSound();
  GetItemProc(itemNo);
  SendToTag("UIController", "DispZoomItemBoard", ZoomItemInfo(itemNo, Const::ZoomItemType::GET_ITEM));
}

void ItemController::GetItemSoundNashi(int itemNo) {
  if (!CanTake(itemNo, "GetItemSoundNashi")) return;
  GetItemProc(itemNo);
  SendToTag("UIController", "DispZoomItemBoard", ZoomItemInfo(itemNo, Const::ZoomItemType::GET_ITEM));
}

// Brings an item back with neither sound nor board. One that left the bar earlier has no slot any
// more and goes behind the items held now.
void ItemController::GetAgainItem(int itemNo) { GetItemProc(itemNo); }

void ItemController::GetItemProc(int itemNo) {
  if (!CanTake(itemNo, "GetItemProc")) return;
  // Written before the test for a held item, so one that is selected or zoomed also returns to
  // GET_ITEM while its slot and cell stay.
  App::SetItemInfo(itemNo, Const::ItemInfo::GET_ITEM);
  App::SaveItemInfoProc();
  if (SlotOf(itemNo) >= 0) return;  // held already: one slot and one cell per item
  // Compact: the held items to the front in their order, the holes behind them.
  std::size_t to = 0;
  for (int held : App::itemTBL) {
    // Writing in place is possible because `to` never passes the slot being read. With - for a
    // hole, 4 - 7 - 9 gives 4 7 9 at the front and `to` ends at 3.
    if (held != App::kEmptySlot) App::itemTBL[to++] = held;
  }
  // In that example the copy leaves a second 9 at index 4; clearing from index 3 on removes it.
  for (std::size_t i = to; i < App::itemTBL.size(); ++i) App::itemTBL[i] = App::kEmptySlot;
  const int slot = static_cast<int>(to);  // CanTake made sure there is room
  App::SetItemTBL(slot, itemNo);
  // CreateCell reads the item number from the table, so the slot has to be filled first.
  CreateCell(slot);
  // Compacting may have moved several items, so saving the new slot alone would leave old
  // positions in the store.
  SaveItemTBLAll();
  UpdateArrows();
}

void ItemController::LeaveBar(int itemNo, int state, const char* what) {
  if (!CheckItemNo(engine().log(), itemNo, what)) return;
  App::SetItemInfo(itemNo, state);
  App::SaveItemInfoProc();
  // The cell with this number empties and saves its slot while handling the message, so
  // UpdateArrows then counts without the item.
  world().SendToAllWithTag("ItemCell", "DeleteItem", itemNo);
  UpdateArrows();
}

void ItemController::PutItem(int itemNo) { LeaveBar(itemNo, Const::ItemInfo::PUT_ITEM, "PutItem"); }
void ItemController::PutItem2(int itemNo) { LeaveBar(itemNo, Const::ItemInfo::PUT_ITEM2, "PutItem2"); }
void ItemController::DeleteItem(int itemNo) { LeaveBar(itemNo, Const::ItemInfo::DELETE_ITEM, "DeleteItem"); }

// ---- the bar ---------------------------------------------------------------------------

void ItemController::SetActiveItemSlot(bool shown) {
  if (m_GrpItemSlotObj) m_GrpItemSlotObj->SetActive(shown);
}

void ItemController::InitItemProc() {
  SetActiveItemSlot(true);
  // Sets the full width, so it has to come before UpdateArrows, which may narrow the bar again.
  LayoutBar();
  SetItemFrameBGColor();
  if (engine::Object* content = m_ItemCellContentObj.get()) {
    // Destroyed children stay in the list until the end of the frame, so the index can run on
    // without skipping any.
    for (std::size_t i = 0; i < content->childCount(); ++i) world().Destroy(content->child(i));
  }
  if (m_ArrowObj) m_ArrowObj->SetActive(false);
  // Holes stay in the table; the next pick-up closes them.
  for (int slot = 0; slot < App::kSlotCount; ++slot) CreateCell(slot);
  UpdateArrows();
}

void ItemController::CreateCell(int slot) {
  const int itemNo = App::GetItemTBL(slot);
  engine::Object* content = m_ItemCellContentObj.get();
  // Holes end here, which lets InitItemProc pass every slot without looking at it.
  if (!App::IsItemNo(itemNo) || content == nullptr) return;
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    engine::Object* o = content->child(i);
    const auto* cell = o->GetComponent<ItemCell>();
    // A cell already marked for destruction does not count. InitItemProc marks the old cells and
    // makes the new ones in the same frame, and the old ones would otherwise keep the new ones
    // from being made.
    if (cell != nullptr && cell->m_ItemNo == itemNo && !o->destroying()) return;  // it has its cell
  }
  // Item 22 has a cell template of its own; the other items share one.
  const engine::TemplateRef& cellTemplate = itemNo == 22 ? m_ItemCellPachinkoPrefab : m_ItemCellPrefab;
  if (cellTemplate.empty()) {
    engine().log().Error("ItemController: no cell template for " + ItemText(itemNo));
    return;
  }
  engine::Object* cell = engine().content().Instantiate(world(), cellTemplate.name, content);
  // Until this message the new cell has the number 0 and would pass for the cell of item 0.
  if (cell != nullptr) Send(cell, "SetItemNo", itemNo);
}

// The caller fills the slot beforehand, because CreateCell takes the number from the table. For a
// hole no cell is made, but the table is saved all the same.
void ItemController::SetItemField(int slot) {
  if (!App::IsSlotNo(slot)) {
    engine().log().Error("ItemController: SetItemField of bar slot " + std::to_string(slot) +
                         ", which is outside 0..19; ignored");
    return;
  }
  CreateCell(slot);
  SaveItemTBLAll();
}

void ItemController::SaveItemTBLAll() {
  engine::Store& store = engine().store();
  // Key::Item runs parallel to the table, one key per slot. Holes are written too, so that a
  // number stored earlier does not come back on loading.
  for (std::size_t i = 0; i < App::itemTBL.size(); ++i) store.SetInt(Key::Item[i], App::itemTBL[i]);
  store.Save();
}

void ItemController::LayoutBar() {
  const BarLayout& layout = CurrentLayout();
  if (m_ItemScrollViewRT) m_ItemScrollViewRT->SetSize({layout.width, kBarHeight});
  // With k34, for instance, the arrows go to 410 and -410.
  PlaceLocal(RObj.get(), {layout.arrowX, 0, 0});
  PlaceLocal(LObj.get(), {-layout.arrowX, 0, 0});
}

void ItemController::UpdateArrows() {
  const BarLayout& layout = CurrentLayout();
  // With kOther, five held items show no arrows; the sixth brings them up and takes the width from
  // 600 to 580.
  const bool shown = HeldCount() > layout.arrowsAbove;
  if (m_ArrowObj) m_ArrowObj->SetActive(shown);
  if (layout.narrowsWithArrows && m_ItemScrollViewRT) {
    // Set in both directions, so the bar gets its full width back once the count falls to the
    // limit.
    m_ItemScrollViewRT->SetSize({shown ? kNarrowWidth : layout.width, kBarHeight});
  }
}

void ItemController::SetItemFrameBGColor() {
  if (m_ItemFrameBGImage) m_ItemFrameBGImage->SetColor32(m_ItemFrameBGColor);
}

// The second colour lasts until SetItemFrameBGColor runs, which InitItemProc also calls.
void ItemController::SetItemFrameBGColorSecond() {
  if (m_ItemFrameBGImage) m_ItemFrameBGImage->SetColor32(m_ItemFrameBGSecondColor);
}

void ItemController::ShowCells(bool shown) {
  engine::Object* content = m_ItemCellContentObj.get();
  if (content == nullptr) return;
  // The cells are switched one by one and their parent is left alone, so the bar's background and
  // frame stay in view.
  for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i)->SetActive(shown);
}

void ItemController::UnDispItemCellForScreenShot() { ShowCells(false); }
void ItemController::DispItemCellForScreenShot() { ShowCells(true); }

// ---- pictures and models ---------------------------------------------------------------

const engine::PictureRef& ItemController::GetItemImage(int itemNo) const {
  const bool known = CheckItemNo(engine().log(), itemNo, "GetItemImage");
  // A negative number would become a huge index here, so `known` is tested before `i` is used.
  // With the default 30 entries, item 45 is a valid number and still gets the logo mark.
  const auto i = static_cast<std::size_t>(itemNo);
  // Past the end of the array, as for an empty entry, the logo mark.
  if (known && i < m_ItemImageSprite.size() && m_ItemImageSprite[i]) return m_ItemImageSprite[i];
  return m_TolvanaLogoMarkSprite;
}

void ItemController::DispZoomItem(int itemNo) {
  if (!CheckItemNo(engine().log(), itemNo, "DispZoomItem")) return;
  const auto i = static_cast<std::size_t>(itemNo);
  // Returns without a log entry and leaves m_ItemObj as it was; the book board notices by the
  // child count, which has not grown.
  if (i >= m_ItemPrefab.size() || m_ItemPrefab[i].empty()) return;  // no model
  engine::Object* parent = m_ItemCameraGrpItemObj.get();
  if (parent == nullptr) return;
  engine::Object* model = engine().content().Instantiate(world(), m_ItemPrefab[i].name, parent);
  if (model == nullptr) return;
  // Just the latest model is remembered, so DeleteZoomItem removes that one; the book board clears
  // earlier ones itself before it asks for a new one.
  m_ItemObj = model;
  // Without an entry for the item the model keeps the transform it was made with.
  if (const auto pose = ItemPos(engine().content(), itemNo)) {
    engine::Transform& t = model->transform();
    t.SetLocalPosition({pose->x, pose->y, pose->z});
    t.SetLocalEulerAngles({pose->rx, pose->ry, pose->rz});
    t.SetLocalScale({pose->sx, pose->sy, pose->sz});
  }
}

void ItemController::DeleteZoomItem() {
  if (m_ItemObj) world().Destroy(m_ItemObj.get());
  // Cleared so that a second "DeleteZoomItem" finds nothing to destroy.
  m_ItemObj.reset();
}

}  // namespace game
