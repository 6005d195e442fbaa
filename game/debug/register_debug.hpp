#pragma once
namespace engine {
class Registry;
}

namespace game {

// The component types of the debug tools.
void RegisterDebug(engine::Registry& registry);

}  // namespace game
