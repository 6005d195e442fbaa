#pragma once
// The boot scene: `NowLoading` loads the main scene and fills the progress bar while it loads;
// `NowLoadingTitle` shows the Japanese title picture or the other one. No saved setting exists
// yet, so the picture follows the device language.
#include <memory>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"  // reads CRef settings
#include "engine/services/scene_loader.hpp"
#include "engine/time/coroutine.hpp"
#include "engine/ui/slider.hpp"

namespace game {

class NowLoading : public engine::Behaviour {
 public:
  static constexpr const char* kMainScene = "ManagerScene";

  static void Describe(engine::TypeInfo<NowLoading>& t) { t.Setting("m_Slider", &NowLoading::m_Slider); }
  void Start() override { StartCoroutine(LoadMainScene()); }

  engine::CRef<engine::Slider> m_Slider;

 private:
  engine::Co LoadMainScene();
  std::shared_ptr<const engine::SceneLoad> load_;
};

class NowLoadingTitle : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<NowLoadingTitle>& t) {
    t.Setting("m_JPNObj", &NowLoadingTitle::m_JPNObj);
    t.Setting("m_ENGObj", &NowLoadingTitle::m_ENGObj);
  }
  void Start() override;

  engine::Ref m_JPNObj;
  engine::Ref m_ENGObj;
};

}  // namespace game
