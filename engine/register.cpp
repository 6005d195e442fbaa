#include "engine/register.hpp"

#include "engine/audio/audio.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
  RegisterRenderTypes(registry);
  RegisterAudioTypes(registry);
  RegisterUiTypes(registry);
}

}  // namespace engine
