#include "game/register_all.hpp"

#include "engine/scene/registry.hpp"

namespace game {

void RegisterAll(engine::Registry& registry) {
  (void)registry;
}

}  // namespace game
