#pragma once
namespace engine {
class Registry;
}

namespace game {

// The component types of the title, clear and loading screens, the menu and its boards, the
// how-to-play board and the screenshot notebook.
void RegisterFrontend(engine::Registry& registry);

}  // namespace game
