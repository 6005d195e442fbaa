/*
 * Matches room objects and item pictures to the item states held by ApplicationController. The
 * controller sets all its entries in one pass or hides a single one, while the two components look
 * up their own item when enabled.
 */
#include "game/inventory/get_item_controller.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/inventory/item_controller.hpp"

namespace game {

namespace {
using App = ApplicationController;
}

void GetItemController::Describe(engine::TypeInfo<GetItemController>& t) {
  t.Setting("m_GetItemObj", &GetItemController::m_GetItemObj);
  t.Message("InitGetItemController", &GetItemController::InitGetItemController);
  t.Message("UnDispGetItem", &GetItemController::UnDispGetItem);
}

// The index is the item number. Entries are shown as well as hidden, so calling it again brings
// the room in line with changed states; empty entries are skipped.
void GetItemController::InitGetItemController() {
  for (std::size_t i = 0; i < m_GetItemObj.size(); ++i) {
    engine::Object* o = m_GetItemObj[i].get();
    if (o == nullptr) continue;
    o->SetActive(App::GetItemInfo(static_cast<int>(i)) == Const::ItemInfo::NO_ITEM);
  }
}

// Two limits apply: with the default 30 entries, item 45 is valid but returns silently, while item
// 60 is logged as an error.
void GetItemController::UnDispGetItem(int itemNo) {
  if (!App::IsItemNo(itemNo)) {
    engine().log().Error("GetItemController: UnDispGetItem of item " + std::to_string(itemNo) +
                         ", which is outside 0..59; ignored");
    return;
  }
  // Past the end of the array, the item has no room object.
  if (static_cast<std::size_t>(itemNo) >= m_GetItemObj.size()) return;
  if (engine::Object* o = m_GetItemObj[static_cast<std::size_t>(itemNo)].get()) o->SetActive(false);
}

void AutoDispItemImage::OnEnable() {
  // Only the first enable checks the item, so an object that is shown again later stays visible
  // whatever the item's state.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (App::GetItemInfo(m_ItemNo) != Const::ItemInfo::NO_ITEM) gameObject().SetActive(false);
}

// Without an ItemController in the world the image keeps the picture it has, and nothing is
// logged.
void ItemImage::OnEnable() {
  auto* image = gameObject().GetComponent<engine::Image>();
  const ItemController* items = ItemController::Find(world());
  if (image == nullptr) {
    engine().log().Error("ItemImage: no image on '" + gameObject().name() + "'");
  } else if (items != nullptr) {
    image->SetSprite(items->GetItemImage(m_ItemNo));
  }
}

}  // namespace game
