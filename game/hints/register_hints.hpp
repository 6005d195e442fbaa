#pragma once

namespace engine {
class Registry;
}

namespace game {

// Hints and answers: the choice, the button, the boards, the views and their parts.
void RegisterHints(engine::Registry& registry);

}  // namespace game
