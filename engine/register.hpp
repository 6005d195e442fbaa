#pragma once

namespace engine {

class Registry;

// Lists the engine's own component types (cameras, renderers, UI, sound players, ...).
void RegisterEngineTypes(Registry& registry);

}  // namespace engine
