/*
 * A queue of jobs is worked from the front, one stage per Step, and the caller watches the shared
 * SceneLoad that the job updates. A stage that succeeds returns from Step; one that fails breaks
 * out of the switch into the common failure path, which drops the job so the next can start.
 */
#include "engine/services/scene_loader.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

struct SceneLoader::Job {
  enum class Stage { Read, Build, Activate };
  std::shared_ptr<SceneLoad> load;
  std::string resource;
  Stage stage = Stage::Read;
  const Json* doc = nullptr;  // owned by the content cache
  std::vector<std::unique_ptr<Object>> roots;
};

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

std::shared_ptr<const SceneLoad> SceneLoader::LoadSceneAsync(std::string_view name) {
  auto job = std::make_unique<Job>();
  job->load = std::make_shared<SceneLoad>();
  job->load->name = std::string(name);
  job->resource = ResourceOf(name);
  last_ = job->load;
  jobs_.push_back(std::move(job));
  return last_;
}

// Progress stays where the last good stage left it: 0 after a failed read, 0.45 after a failed
// build.
void SceneLoader::Fail(Job& job) {
  engine_.log().Error("scene '" + job.load->name + "' could not be loaded");
  job.load->isDone = true;
  job.load->failed = true;
}

void SceneLoader::Step() {
  if (jobs_.empty()) return;
  Job& job = *jobs_.front();
  switch (job.stage) {
    case Job::Stage::Read:
      job.doc = engine_.content().Load(job.resource);
      if (job.doc == nullptr) break;
      job.load->progress = 0.45f;
      job.stage = Job::Stage::Build;
      return;
    case Job::Stage::Build: {
      auto roots = engine_.content().BuildScene(engine_.world(), *job.doc, engine_.content().FileLabel(job.resource));
      if (!roots) break;
      job.roots = std::move(*roots);
      job.load->progress = 0.9f;
      job.stage = Job::Stage::Activate;
      return;
    }
    case Job::Stage::Activate:
      Activate(job);
      // Removed only after activation, because Activate uses the job throughout. A load queued
      // meanwhile goes to the back and leaves this reference valid.
      jobs_.pop_front();
      return;
  }
  Fail(job);
  jobs_.pop_front();
}

void SceneLoader::Activate(Job& job) {
  World& world = engine_.world();
  std::vector<Object*> old;
  for (const auto& root : world.roots()) {
    if (!IsKept(*root)) old.push_back(root.get());
  }
  // This runs after the frame's own destruction, so the old scene goes now, before the new
  // one's Awake could find its objects.
  for (Object* o : old) world.Destroy(o);
  world.FlushDestroyed();
  world.AdoptAll(std::move(job.roots), nullptr);
  job.load->progress = 1.0f;
  job.load->isDone = true;
}

void SceneLoader::DontDestroyOnLoad(Object& object) {
  // Sweeps out references to objects that are gone, so the list does not grow with each scene.
  std::erase_if(kept_, [](const Ref& r) { return !r; });
  kept_.emplace_back(&object);
}

bool SceneLoader::IsKept(const Object& root) const {
  return std::any_of(kept_.begin(), kept_.end(), [&](const Ref& r) {
    // The kept object may sit below the root: keeping a child protects the whole tree it belongs
    // to when the scene is replaced.
    const Object* o = r.get();
    return o != nullptr && (o == &root || o->IsChildOf(&root));
  });
}

}  // namespace engine
