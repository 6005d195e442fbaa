#pragma once
// 2D UI: canvases, rect transforms, images, texts, buttons, sliders, scroll views and taps.
namespace engine {

class Engine;
class Registry;

class UiService {
 public:
  explicit UiService(Engine& engine);
  UiService(const UiService&) = delete;
  UiService& operator=(const UiService&) = delete;
  ~UiService();

 private:
  Engine& engine_;
};

// Lists the component types of this service with the registry.
void RegisterUiTypes(Registry& registry);
}  // namespace engine
