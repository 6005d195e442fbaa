#pragma once
// Animator controllers from content: states, triggers, transitions and animation events.
namespace engine {

class Engine;
class Registry;

class AnimationService {
 public:
  explicit AnimationService(Engine& engine);
  AnimationService(const AnimationService&) = delete;
  AnimationService& operator=(const AnimationService&) = delete;
  ~AnimationService();

 private:
  Engine& engine_;
};

}  // namespace engine
