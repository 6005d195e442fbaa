#pragma once
// Loading a scene by name while the current one runs, replacing it when ready.
//
//   auto load = engine().scenes().LoadSceneAsync("ManagerScene");   // scenes/ManagerScene.json
//   ... each frame: load->progress, load->isDone, load->failed
//
// A load moves one stage at the end of each frame step: the file is read (progress 0.45), the
// objects are built apart from the world (0.9), and on a later frame the scene is activated:
// every root not kept is destroyed, then the new roots are adopted together (Awake and OnEnable
// run; Start comes in the next frame step), and the load is done with progress 1. A scene that
// cannot be read or built is logged by name and ends the load, done and failed. Loads asked for
// while one runs follow it in order.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"

namespace engine {

class Engine;
class Object;

struct SceneLoad {
  std::string name;      // as asked for ("ManagerScene")
  float progress = 0.0f;  // up to 0.9 while loading, 1 once active
  bool isDone = false;
  bool failed = false;    // done without a new scene
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;
  virtual ~SceneLoader();

  // The resource of a scene name: "ManagerScene" is "scenes/ManagerScene".
  static std::string ResourceOf(std::string_view name) { return "scenes/" + std::string(name); }

  virtual std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
  // At the end of every frame step.
  virtual void Step();
  // The load asked for last; null before the first.
  std::shared_ptr<const SceneLoad> last() const { return last_; }

  // Keeps the scene root holding `object` when another scene replaces this one.
  void DontDestroyOnLoad(Object& object);
  bool IsKept(const Object& root) const;

 protected:
  Engine& engine_;
  std::shared_ptr<SceneLoad> last_;

 private:
  struct Job;
  void Fail(Job& job);
  void Activate(Job& job);

  std::deque<std::unique_ptr<Job>> jobs_;
  std::vector<Ref> kept_;
};

}  // namespace engine
