#pragma once
namespace engine {
class Registry;
}

namespace game {

// The component types of the game state and start-up.
void RegisterCore(engine::Registry& registry);

}  // namespace game
