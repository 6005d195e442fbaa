/*
 * Ties the front end's component classes to the names the registry knows them by, in a single
 * function that does nothing else. A class that is left out here is not registered by this
 * function, even if its header is included.
 */
#include "game/frontend/register_frontend.hpp"

#include "engine/scene/registry.hpp"
#include "game/frontend/clear_button_obj.hpp"
#include "game/frontend/clear_obj.hpp"
#include "game/frontend/clear_ui_obj.hpp"
#include "game/frontend/game_ui_obj.hpp"
#include "game/frontend/gdpr_consent_form_button.hpp"
#include "game/frontend/google_ump_controller.hpp"
#include "game/frontend/how_to_play_board.hpp"
#include "game/frontend/how_to_play_page.hpp"
#include "game/frontend/language_board.hpp"
#include "game/frontend/link_buttons.hpp"
#include "game/frontend/menu_board.hpp"
#include "game/frontend/menu_button.hpp"
#include "game/frontend/new_game_kakunin_board.hpp"
#include "game/frontend/note_board.hpp"
#include "game/frontend/now_loading.hpp"
#include "game/frontend/screen_shot_button.hpp"
#include "game/frontend/screen_shot_controller.hpp"
#include "game/frontend/sound_board.hpp"
#include "game/frontend/special_thanks_board.hpp"
#include "game/frontend/title_button_obj.hpp"
#include "game/frontend/title_buttons.hpp"
#include "game/frontend/title_ui_obj.hpp"
#include "game/frontend/tolvana_banner_button.hpp"

namespace game {

// The names are plain string literals, each used once and spelled like its class. Renaming a class
// therefore does not change its registered name; the two have to be kept in step by hand.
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
  // These two share a header but work apart: one loads the main scene, the other only chooses a
  // picture.
  registry.Add<NowLoading>("NowLoading");
  registry.Add<NowLoadingTitle>("NowLoadingTitle");
  registry.Add<GameUIObj>("GameUIObj");
  registry.Add<MenuButton>("MenuButton");
  registry.Add<MenuBoard>("MenuBoard");
  registry.Add<SoundBoard>("SoundBoard");
  registry.Add<LanguageBoard>("LanguageBoard");
  registry.Add<NewGameKakuninBoard>("NewGameKakuninBoard");
  registry.Add<SpecialThanksBoard>("SpecialThanksBoard");
  registry.Add<HowToPlayBoard>("HowToPlayBoard");
  // Each page is a type of its own, so a further page needs its own class and its own line.
  registry.Add<HowToPlayPage1>("HowToPlayPage1");
  registry.Add<HowToPlayPage2>("HowToPlayPage2");
  registry.Add<HowToPlayPage3>("HowToPlayPage3");
  registry.Add<HowToPlayPage4>("HowToPlayPage4");
  registry.Add<HowToPlayPage5>("HowToPlayPage5");
  // NoteBoard reaches this component through an object tagged with the same word. That tag is
  // separate from the type name given here, so changing one does not change the other.
  registry.Add<ScreenShotController>("ScreenShotController");
  registry.Add<NoteBoard>("NoteBoard");
  // The button passes the tap on to the controller, while the canvas below only sets the button's
  // position.
  registry.Add<ScreenShotButton>("ScreenShotButton");
  registry.Add<GameScreenShotCanvas>("GameScreenShotCanvas");
  registry.Add<GoogleUmpController>("GoogleUmpController");
  registry.Add<GDPRConsentFormButton>("GDPRConsentFormButton");
  registry.Add<PrivacyPolicyButton>("PrivacyPolicyButton");
  registry.Add<LineButton>("LineButton");
  registry.Add<MyAdsBannerButton>("MyAdsBannerButton");
  registry.Add<TolvanaBannerButton>("TolvanaBannerButton");
  registry.Add<TolvanaButton>("TolvanaButton");
  registry.Add<ShareButton>("ShareButton");
}

}  // namespace game
