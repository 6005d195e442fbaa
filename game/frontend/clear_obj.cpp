/*
 * Chooses between two text objects by the current language on each enabling, so a changed language
 * shows the next time.
 */
#include "game/frontend/clear_obj.hpp"

#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

void ClearObj::OnEnable() {
  const bool arabic = ApplicationController::language == Const::Language::ARABIC;
  frontend::Show(m_TextObj, !arabic);
  frontend::Show(m_ARTextObj, arabic);
}

}  // namespace game
