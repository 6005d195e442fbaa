#include "engine/render/render.hpp"

#include "engine/engine.hpp"

namespace engine {

RenderService::RenderService(Engine& engine) : engine_(engine) { (void)engine_; }
RenderService::~RenderService() = default;

void RegisterRenderTypes(Registry& registry) { (void)registry; }
}  // namespace engine
