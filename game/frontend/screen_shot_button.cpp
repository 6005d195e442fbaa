/*
 * Places the notebook button from the aspect flags in ApplicationController, which must therefore
 * be set before the layer is enabled.
 */
#include "game/frontend/screen_shot_button.hpp"

#include "engine/scene/object.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

using App = ApplicationController;

void GameScreenShotCanvas::OnEnable() {
  engine::Ref button;
  frontend::FindChild(&gameObject(), "ScreenShotButton", button, "GameScreenShotCanvas");
  // The first match wins: this case moves x by 50 from the default, the next moves y by 50.
  if (App::onAspect34 || App::onAspect4159) frontend::Place(button, {310, 418, 0});
  else if (App::onAspect919) frontend::Place(button, {260, 468, 0});
  else frontend::Place(button, {260, 418, 0});
}

}  // namespace game
