#include "game/ui/register_ui.hpp"

#include "engine/scene/registry.hpp"
#include "game/ui/ui_controller.hpp"

namespace game {

void RegisterUi(engine::Registry& registry) { registry.Add<UIController>("UIController"); }

}  // namespace game
