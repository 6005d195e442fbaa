/*
 * Ties the three component types to the names they are registered under; these strings must stay
 * in step with whatever looks them up.
 */
#include "game/core/register_core.hpp"

#include "engine/scene/registry.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/dont_destroy_object.hpp"
#include "game/core/gameplay_controller.hpp"

namespace game {

void RegisterCore(engine::Registry& registry) {
  registry.Add<ApplicationController>("ApplicationController");
  registry.Add<DontDestroyObject>("DontDestroyObject");
  registry.Add<GameplayController>("GameplayController");
}

}  // namespace game
