/*
 * Adds PanelWall and ScreenController to the given engine registry, each under its class name as a
 * string.
 */
#include "game/navigation/register_navigation.hpp"

#include "engine/scene/registry.hpp"
#include "game/navigation/panel_wall.hpp"
#include "game/navigation/screen_controller.hpp"

namespace game {

void RegisterNavigation(engine::Registry& registry) {
  registry.Add<PanelWall>("PanelWall");
  registry.Add<ScreenController>("ScreenController");
}

}  // namespace game
