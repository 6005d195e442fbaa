#include "engine/render/compositor.hpp"

#include "engine/engine.hpp"

namespace engine {

Compositor::Compositor(Engine& engine) : engine_(engine) { (void)engine_; }
Compositor::~Compositor() = default;

}  // namespace engine
