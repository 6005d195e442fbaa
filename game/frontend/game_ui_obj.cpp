/*
 * Looks up five objects below the canvas once and moves some of them according to the aspect flags
 * of ApplicationController. OnEnable works on the references that Awake filled, and Place passes
 * over one that was not found.
 */
#include "game/frontend/game_ui_obj.hpp"

#include "engine/scene/world.hpp"
#include "engine/services/log.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

using App = ApplicationController;
using frontend::Place;

void GameUIObj::Awake() {
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  if (canvas == nullptr) world().log().Error("GameUIObj: no object tagged 'CanvasUI'");
  frontend::FindChild(canvas, "GameUIObj/GameUICanvas/MenuObj", m_MenuObj, "GameUIObj");
  frontend::FindChild(canvas, "GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj", m_MoveButtonObj, "GameUIObj");
  frontend::FindChild(canvas, "GameUIObj/GameUIItemCanvas/ItemObj", m_ItemObj, "GameUIObj");
  frontend::FindChild(canvas, "GameUIObj/GameUICanvas/MenuObj/MenuButton", m_MenuButtonObj, "GameUIObj");
  frontend::FindChild(canvas, "GameUIObj/GameUICanvas/MenuObj/HintButton", m_HintButtonObj, "GameUIObj");
}

void GameUIObj::OnEnable() {
  // The first matching flag decides, and with none set everything stays where it is. Positions are
  // absolute, not offsets, so enabling the layer again does not shift anything further. The two
  // buttons are children of the menu row, so theirs are relative to it.
  if (App::onAspect34 || App::onAspect4159) {
    Place(m_MenuButtonObj, {-310, 0, 0});
    Place(m_HintButtonObj, {210, 0, 0});
  } else if (App::onAspect919) {
    Place(m_MenuObj, {0, 468, 0});
    Place(m_MoveButtonObj, {0, -320, 0});
    Place(m_ItemObj, {0, -428, 0});
  }
}

}  // namespace game
