#pragma once
// Tweens: moves, turns, scales, colours and values over time, sequences and easing.
namespace engine {

class Engine;
class Registry;

class TweenService {
 public:
  explicit TweenService(Engine& engine);
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;
  ~TweenService();

 private:
  Engine& engine_;
};

}  // namespace engine
