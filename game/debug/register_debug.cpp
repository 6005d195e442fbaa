/*
 * Adds the debug components to the registry it is handed, each under a string equal to its class
 * name; a new debug component needs its include and its own Add line here.
 */
#include "game/debug/register_debug.hpp"

#include "engine/scene/registry.hpp"
#include "game/debug/button_area.hpp"
#include "game/debug/debug_sheet_controller.hpp"
#include "game/debug/debug_snapshot.hpp"
#include "game/debug/debug_ui_obj.hpp"
#include "game/debug/test_skip_board.hpp"

namespace game {

void RegisterDebug(engine::Registry& registry) {
  registry.Add<DebugSaveButton>("DebugSaveButton");
  registry.Add<DebugLoadButton>("DebugLoadButton");
  registry.Add<DispButtonAreaButton>("DispButtonAreaButton");
  registry.Add<DebugColorForButton>("DebugColorForButton");
  registry.Add<DebugUIObj>("DebugUIObj");
  registry.Add<DebugSheetController>("DebugSheetController");
  registry.Add<TestSkipBoard>("TestSkipBoard");
}

}  // namespace game
