#pragma once
// Software compositor: draws the UI into an RGB frame; end-of-frame capture.
namespace engine {

class Engine;
class Registry;

class Compositor {
 public:
  explicit Compositor(Engine& engine);
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;
  ~Compositor();

 private:
  Engine& engine_;
};

}  // namespace engine
