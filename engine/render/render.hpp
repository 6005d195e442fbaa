#pragma once
// Cameras, renderers and materials, particle systems and the effect pool.
namespace engine {

class Engine;
class Registry;

class RenderService {
 public:
  explicit RenderService(Engine& engine);
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;
  ~RenderService();

 private:
  Engine& engine_;
};

// Lists the component types of this service with the registry.
void RegisterRenderTypes(Registry& registry);
}  // namespace engine
