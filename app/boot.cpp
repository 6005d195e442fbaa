/*
 * Polls the latest scene load after each frame and turns its outcome into true, or into false with
 * a log line.
 */
#include "app/boot.hpp"

#include "engine/engine.hpp"
#include "engine/services/scene_loader.hpp"

namespace app {

bool RunBoot(engine::Engine& engine, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    engine.Frames(1);
    const auto load = engine.scenes().last();
    // The load may not have been started yet, so having none waits like having an unfinished one.
    if (!load || !load->isDone) continue;
    if (load->failed) {
      engine.log().Error("boot: the scene '" + load->name + "' failed to load");
      return false;
    }
    engine.Frames(1);  // the new scene's start-up
    return true;
  }
  engine.log().Error("boot: no scene was loaded within " + std::to_string(maxFrames) + " frames");
  return false;
}

}  // namespace app
