/*
 * Declares the function that registers the navigation behaviours with the engine.
 */
#pragma once

namespace engine {
class Registry;
}

namespace game {

void RegisterNavigation(engine::Registry& registry);

}  // namespace game
