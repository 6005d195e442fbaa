#pragma once
// The engine: every service of one run, and the frame step that drives them.
//
// One frame step, in this order: Start of new components; Update of active ones; due delayed
// steps; answers of finished HTTP requests; tweens and their callbacks; animators and their
// events; end of frame (capture requests, then deferred destruction, then a scene load's next
// stage).
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/content.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/services/device.hpp"
#include "engine/services/log.hpp"
#include "engine/services/random.hpp"
#include "engine/services/store.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/scheduler.hpp"

namespace engine {

class AnimationService;
class AudioService;
class Compositor;
class Consent;
class DataFolder;
class DebugPages;
class Http;
class Links;
class Localization;
class RenderService;
class SceneLoader;
class TweenService;
class UiService;

struct EngineConfig {
  std::filesystem::path contentRoot = "content";
  Device device;
  std::unique_ptr<Store> store;            // null: an in-memory store
  std::unique_ptr<RealClock> realClock;    // null: real time follows game time (tests)
  double fixedStep = 1.0 / 60.0;           // the step of Frames() and Advance()
  std::filesystem::path dataDir;           // the app's data folder (empty: none)
};

class Engine {
 public:
  enum class Phase { Tweens, Animation, Capture };

  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Log& log() { return log_; }
  Registry& registry() { return registry_; }
  World& world() { return *world_; }
  Content& content() { return content_; }
  Scheduler& scheduler() { return *scheduler_; }
  Store& store() { return *store_; }
  Device& device() { return device_; }
  TweenService& tweens() { return *tweens_; }
  RenderService& render() { return *render_; }
  AnimationService& animation() { return *animation_; }
  AudioService& audio() { return *audio_; }
  UiService& ui() { return *ui_; }
  Compositor& compositor() { return *compositor_; }
  DataFolder& files() { return *files_; }
  Localization& localization() { return *localization_; }
  Http& http() { return *http_; }
  Links& links() { return *links_; }
  Consent& consent() { return *consent_; }
  SceneLoader& scenes() { return *scenes_; }
  DebugPages& debugPages() { return *debugPages_; }
  Random& random() { return random_; }
  // Replaces the scene loader (a test scripting the loads).
  void SetSceneLoader(std::unique_ptr<SceneLoader> loader);
  const std::filesystem::path& dataDir() const { return dataDir_; }

  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  unsigned long long frameCount() const { return frame_; }
  double realtime() const { return realClock_ ? realClock_->Seconds() : time_; }
  double fixedStep() const { return fixedStep_; }

  // One frame of `dt` seconds.
  void Step(double dt);
  void Frames(int n);
  // Fixed steps until at least `seconds` of game time have passed.
  void Advance(double seconds);

  // A service that runs in a phase of every frame step (tweens, animators, capture).
  void AddSystem(Phase phase, std::function<void(float)> step);

  // Replaces the store (a test reopening it, or the program once the data folder is known).
  void SetStore(std::unique_ptr<Store> store);

 private:
  Log log_;
  Device device_;
  Registry registry_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<RealClock> realClock_;
  Content content_;
  std::unique_ptr<Scheduler> scheduler_;
  std::filesystem::path dataDir_;
  Random random_;
  std::unique_ptr<World> world_;
  // Services made after the world and gone before it; each adds its own frame phase.
  std::unique_ptr<DataFolder> files_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<RenderService> render_;
  std::unique_ptr<AnimationService> animation_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<UiService> ui_;
  std::unique_ptr<Compositor> compositor_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<Links> links_;
  std::unique_ptr<Consent> consent_;
  std::unique_ptr<SceneLoader> scenes_;
  std::unique_ptr<DebugPages> debugPages_;
  std::vector<std::pair<Phase, std::function<void(float)>>> systems_;
  double fixedStep_;
  double time_ = 0;
  float deltaTime_ = 0;
  unsigned long long frame_ = 0;
};

}  // namespace engine
