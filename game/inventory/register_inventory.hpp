#pragma once

namespace engine {
class Registry;
}

namespace game {

// The item bar, its cells and pick-ups, and the close-up boards.
void RegisterInventory(engine::Registry& registry);

}  // namespace game
