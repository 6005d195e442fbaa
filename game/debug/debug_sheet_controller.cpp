/*
 * Links the log console in two steps: the overlay's first page leads to the game's page, which
 * leads to the console.
 */
#include "game/debug/debug_sheet_controller.hpp"

#include "engine/engine.hpp"

namespace game {

void DebugPage::Initialize(engine::DebugPages& overlay) {
  // Captured by reference below, so the console must outlive the link.
  engine::LogConsole& console = overlay.logConsole();
  AddPageLinkButton<engine::LogConsolePage>("In-Game Debug Console",
                                            [&console](engine::LogConsolePage& page) { page.Attach(console); });
}

void DebugSheetController::Describe(engine::TypeInfo<DebugSheetController>&) {}

void DebugSheetController::Start() {
  engine().debugPages().GetOrCreateInitialPage().AddPageLinkButton<DebugPage>("DebugPage");
}

}  // namespace game
