/*
 * Declares the one call that registers the room's components; the registry is only
 * forward-declared, which is enough for a reference parameter.
 */
#pragma once

namespace engine {
class Registry;
}

namespace game {

void RegisterRoom(engine::Registry& registry);

}  // namespace game
