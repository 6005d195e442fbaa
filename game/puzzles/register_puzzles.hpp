#pragma once
namespace engine {
class Registry;
}

namespace game {

// Lists the puzzle unit classes with the registry, under their content names.
void RegisterPuzzles(engine::Registry& registry);

}  // namespace game
