#include "engine/render/animator.hpp"

#include "engine/engine.hpp"

namespace engine {

AnimationService::AnimationService(Engine& engine) : engine_(engine) { (void)engine_; }
AnimationService::~AnimationService() = default;

}  // namespace engine
