#pragma once
namespace engine {
class Registry;
}

namespace game {

// The component types of the title, clear and loading screens.
void RegisterFrontend(engine::Registry& registry);

}  // namespace game
