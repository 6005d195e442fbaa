/*
 * Gathers the render, transition, audio and UI component types into one registry, through a single
 * call that the engine's constructor makes.
 */
#include "engine/register.hpp"

#include "engine/scene/registry.hpp"

#include "engine/audio/audio.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transition.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
  RegisterRenderTypes(registry);
  registry.Add<TransitionEffect>("TransitionEffect");
  RegisterAudioTypes(registry);
  RegisterUiTypes(registry);
}

}  // namespace engine
