/*
 * Ties each UI component class to the name string it is registered under, so that the registry
 * knows the class by that name.
 */
#include "game/ui/register_ui.hpp"

#include "engine/scene/registry.hpp"
#include "game/ui/canvas_fit.hpp"
#include "game/ui/lock_image_obj.hpp"
#include "game/ui/ui_controller.hpp"

namespace game {

void RegisterUi(engine::Registry& registry) {
  registry.Add<UIController>("UIController");
  registry.Add<LockImageObj>("LockImageObj");
  registry.Add<SetCanvasScale>("SetCanvasScale");
  registry.Add<SetThemeColor>("SetThemeColor");
}

}  // namespace game
