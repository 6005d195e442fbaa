/*
 * Hands one registry to ten registration functions in turn, from Core to Stage, so that each can
 * add the component types of its own subsystem. A new subsystem needs its call here, or this
 * function leaves its types out.
 */
#include "game/register_all.hpp"

#include "engine/scene/registry.hpp"
#include "game/core/register_core.hpp"
#include "game/debug/register_debug.hpp"
#include "game/inventory/register_inventory.hpp"
#include "game/frontend/register_frontend.hpp"
#include "game/hints/register_hints.hpp"
#include "game/navigation/register_navigation.hpp"
#include "game/puzzles/register_puzzles.hpp"
#include "game/room/register_room.hpp"
#include "game/stage/register_stage.hpp"
#include "game/ui/register_ui.hpp"

namespace game {

void RegisterAll(engine::Registry& registry) {
  RegisterCore(registry);
  RegisterUi(registry);
  RegisterNavigation(registry);
  RegisterRoom(registry);
  RegisterInventory(registry);
  RegisterFrontend(registry);
  RegisterPuzzles(registry);
  RegisterHints(registry);
  RegisterDebug(registry);
  RegisterStage(registry);
}

}  // namespace game
