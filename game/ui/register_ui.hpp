#pragma once
namespace engine {
class Registry;
}

namespace game {

// The component types of the UI hub.
void RegisterUi(engine::Registry& registry);

}  // namespace game
