/*
 * Ties each inventory behaviour to the name under which the registry holds it, so a new behaviour
 * of this group needs its own line here.
 */
#include "game/inventory/register_inventory.hpp"

#include "engine/scene/registry.hpp"
#include "game/inventory/get_item_controller.hpp"
#include "game/inventory/item_cell.hpp"
#include "game/inventory/item_controller.hpp"
#include "game/inventory/zoom_item_board.hpp"
#include "game/inventory/zoom_item_camera_board.hpp"

namespace game {

void RegisterInventory(engine::Registry& registry) {
  registry.Add<ItemController>("ItemController");
  registry.Add<ItemCell>("ItemCell");
  registry.Add<GetItemController>("GetItemController");
  registry.Add<AutoDispItemImage>("AutoDispItemImage");
  registry.Add<ItemImage>("ItemImage");
  registry.Add<ZoomItemCameraBoard>("ZoomItemCameraBoard");
  // ZoomBoard is not added: its CloseSteps is pure virtual, so it cannot be created, and the
  // boards take over its message through Inherit.
  registry.Add<ZoomItemBoard>("ZoomItemBoard");
  registry.Add<ZoomItemBookBoard>("ZoomItemBookBoard");
  registry.Add<ZoomBookBoard>("ZoomBookBoard");
  registry.Add<ZoomMemoBoard>("ZoomMemoBoard");
}

}  // namespace game
