/*
 * Builds the services of one run on top of the scheduler and the world, and releases them in
 * reverse order once the world's objects are destroyed. Step is where the frame count and game
 * time move forward; Frames and Advance repeat it with the fixed step. Callbacks added through
 * AddSystem run inside Step, grouped by phase, after components, delayed steps and HTTP answers
 * have had their turn.
 */
#include "engine/engine.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/register.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/compositor.hpp"
#include "engine/render/render.hpp"
#include "engine/services/consent.hpp"
#include "engine/services/debug_pages.hpp"
#include "engine/services/files.hpp"
#include "engine/services/http.hpp"
#include "engine/services/links.hpp"
#include "engine/services/localization.hpp"
#include "engine/services/scene_loader.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

// Members initialise in the order the header declares them, so log_ exists before content_ takes
// it. A fixed step that is zero, negative or NaN falls back to 1/60, which keeps the division in
// Advance valid.
Engine::Engine(EngineConfig config)
    : device_(std::move(config.device)),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
      realClock_(std::move(config.realClock)),
      content_(config.contentRoot, log_),
      scheduler_(std::make_unique<Scheduler>(*this)),
      dataDir_(std::move(config.dataDir)),
      world_(std::make_unique<World>(*this)),
      fixedStep_(config.fixedStep > 0 ? config.fixedStep : 1.0 / 60.0) {
  world_->OnBehaviourDestroyed([this](Behaviour& b) { scheduler_->CancelOwner(&b); });
  RegisterEngineTypes(registry_);
  files_ = std::make_unique<DataFolder>(*this);
  localization_ = std::make_unique<Localization>(*this);
  tweens_ = std::make_unique<TweenService>(*this);
  render_ = std::make_unique<RenderService>(*this);
  animation_ = std::make_unique<AnimationService>(*this);
  audio_ = std::make_unique<AudioService>(*this);
  ui_ = std::make_unique<UiService>(*this);
  compositor_ = std::make_unique<Compositor>(*this);
  http_ = std::make_unique<Http>(*this);
  links_ = std::make_unique<Links>(log_);
  consent_ = std::make_unique<Consent>(*this);
  scenes_ = std::make_unique<SceneLoader>(*this);
  debugPages_ = std::make_unique<DebugPages>(log_);
  // Added only after http_ is made, because the hook dereferences it.
  world_->OnBehaviourDestroyed([this](Behaviour& b) { http_->CancelOwner(&b); });
}

Engine::~Engine() {
  // Hooks of the remaining objects run while every service still exists.
  world_->DestroyAll();
  // The callbacks capture their services, so they go before the services do.
  systems_.clear();
  debugPages_.reset();
  scenes_.reset();
  consent_.reset();
  links_.reset();
  http_.reset();
  compositor_.reset();
  ui_.reset();
  audio_.reset();
  animation_.reset();
  render_.reset();
  tweens_.reset();
  localization_.reset();
  files_.reset();
  world_.reset();
  scheduler_.reset();
}

void Engine::Step(double dt) {
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  // Count and clock move first, so the first step runs as frame 1 and components already see the
  // new time.
  ++frame_;
  time_ += dt;
  deltaTime_ = static_cast<float>(dt);
  world_->RunStarts();
  world_->RunUpdates(deltaTime_);
  scheduler_->RunDue();
  http_->Poll();
  // One list holds the callbacks of all phases; scanning it once per phase keeps the order of
  // AddSystem calls within a phase.
  for (Phase phase : {Phase::Tweens, Phase::Animation, Phase::Capture}) {
    for (auto& [p, step] : systems_) {
      if (p == phase) step(deltaTime_);
    }
  }
  world_->FlushDestroyed();
  scenes_->Step();
}

void Engine::Frames(int n) {
  for (int i = 0; i < n; ++i) Step(fixedStep_);
}

void Engine::Advance(double seconds) {
  if (!(seconds > 0)) return;
  // Rounds up to whole steps: at 1/60, 0.11 seconds is 6.6 steps and runs 7. The small subtraction
  // keeps a quotient that rounding left just above 6 from becoming 7.
  const auto n = static_cast<long long>(std::ceil(seconds / fixedStep_ - 1e-9));
  for (long long i = 0; i < n; ++i) Step(fixedStep_);
}

void Engine::AddSystem(Phase phase, std::function<void(float)> step) {
  systems_.emplace_back(phase, std::move(step));
}

void Engine::SetSceneLoader(std::unique_ptr<SceneLoader> loader) {
  // Null is ignored because Step calls the loader without a check.
  if (loader) scenes_ = std::move(loader);
}

void Engine::SetStore(std::unique_ptr<Store> store) {
  // The old store is destroyed here, so references taken from store() earlier no longer hold.
  if (store) store_ = std::move(store);
}

}  // namespace engine
