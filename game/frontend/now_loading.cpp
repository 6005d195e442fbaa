/*
 * Loads the main scene in a coroutine that polls the progress once a frame, and picks the boot
 * title picture by device language.
 */
#include "game/frontend/now_loading.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

engine::Co NowLoading::LoadMainScene() {
  co_await engine::NextFrame();
  load_ = engine().scenes().LoadSceneAsync(kMainScene);
  // The loader stops at 0.9 until activation, so 0.9 fills the bar.
  while (true) {
    // Progress 0.45 gives 0.5; the clamp holds the bar at 1 once progress passes 0.9.
    if (engine::Slider* bar = m_Slider.get()) bar->SetValue(std::clamp(load_->progress / 0.9f, 0.0f, 1.0f));
    if (load_->isDone) co_return;
    co_await engine::NextFrame();
  }
}

void NowLoadingTitle::Start() {
  const bool japanese = engine().device().systemLanguage == engine::SystemLanguage::Japanese;
  frontend::Show(m_JPNObj, japanese);
  frontend::Show(m_ENGObj, !japanese);
}

}  // namespace game
