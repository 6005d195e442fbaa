#pragma once

namespace engine {
class Registry;
}

namespace game {

// Lists every component type of the game with the registry, one subsystem at a time.
void RegisterAll(engine::Registry& registry);

}  // namespace game
