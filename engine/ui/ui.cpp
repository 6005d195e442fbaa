#include "engine/ui/ui.hpp"

#include "engine/engine.hpp"

namespace engine {

UiService::UiService(Engine& engine) : engine_(engine) { (void)engine_; }
UiService::~UiService() = default;

void RegisterUiTypes(Registry& registry) { (void)registry; }
}  // namespace engine
