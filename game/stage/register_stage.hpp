#pragma once

namespace engine {
class Registry;
}

namespace game {

// The stage's gimmicks, characters, close-ups and boards.
void RegisterStage(engine::Registry& registry);

}  // namespace game
