#include "game/frontend/register_frontend.hpp"

#include "engine/scene/registry.hpp"
#include "game/frontend/clear_button_obj.hpp"
#include "game/frontend/clear_obj.hpp"
#include "game/frontend/clear_ui_obj.hpp"
#include "game/frontend/now_loading.hpp"
#include "game/frontend/title_button_obj.hpp"
#include "game/frontend/title_buttons.hpp"
#include "game/frontend/title_ui_obj.hpp"

namespace game {

void RegisterFrontend(engine::Registry& registry) {
  registry.Add<TitleUIObj>("TitleUIObj");
  registry.Add<TitleButtonObj>("TitleButtonObj");
  registry.Add<StartButton>("StartButton");
  registry.Add<LoadGameButton>("LoadGameButton");
  registry.Add<HowToPlayButton>("HowToPlayButton");
  registry.Add<LanguageButton>("LanguageButton");
  registry.Add<MusicButton>("MusicButton");
  registry.Add<ClearUIObj>("ClearUIObj");
  registry.Add<ClearObj>("ClearObj");
  registry.Add<ClearButtonObj>("ClearButtonObj");
  registry.Add<NowLoading>("NowLoading");
  registry.Add<NowLoadingTitle>("NowLoadingTitle");
}

}  // namespace game
