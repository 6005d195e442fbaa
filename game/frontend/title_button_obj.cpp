/*
 * Shows either the start or the load button, depending on whether a saved game exists. Awake finds
 * the children, OnEnable makes the choice and OnMoveButton swaps the two.
 */
#include "game/frontend/title_button_obj.hpp"

#include "engine/scene/object.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

using frontend::Show;

void TitleButtonObj::Awake() {
  frontend::FindChild(&gameObject(), "StartButton", m_StartButtonObj, "TitleButtonObj");
  frontend::FindChild(&gameObject(), "LoadButton", m_LoadButtonObj, "TitleButtonObj");
  frontend::FindChild(&gameObject(), "MoveButtonObject", m_MoveButtonObj, "TitleButtonObj");
}

// Runs at each enabling, so an earlier swap is forgotten.
void TitleButtonObj::OnEnable() {
  const bool saved = ApplicationController::saveGameOn != Const::SaveGame::DATA_NASHI;
  Show(m_StartButtonObj, !saved);
  Show(m_LoadButtonObj, saved);
  Show(m_MoveButtonObj, saved);
}

void TitleButtonObj::OnMoveButton() {
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  // The start button's own state serves as the toggle's memory; a missing one counts as hidden.
  const bool startShown = m_StartButtonObj && m_StartButtonObj->activeSelf();
  Show(m_StartButtonObj, !startShown);
  Show(m_LoadButtonObj, startShown);
}

}  // namespace game
