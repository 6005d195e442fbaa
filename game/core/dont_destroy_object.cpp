/*
 * Asks the scene loader, on waking, to keep this object's root.
 */
#include "game/core/dont_destroy_object.hpp"

#include "engine/engine.hpp"
#include "engine/services/scene_loader.hpp"

namespace game {

void DontDestroyObject::Awake() { engine().scenes().DontDestroyOnLoad(gameObject()); }

}  // namespace game
