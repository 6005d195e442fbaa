#include "engine/tween/tween.hpp"

#include "engine/engine.hpp"

namespace engine {

TweenService::TweenService(Engine& engine) : engine_(engine) { (void)engine_; }
TweenService::~TweenService() = default;

}  // namespace engine
