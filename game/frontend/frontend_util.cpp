/*
 * Looks up child objects for the front-end layers and resets the saved progress for a new game.
 */
#include "game/frontend/frontend_util.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/services/log.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace game::frontend {

void FindChild(const engine::Object* base, const char* path, engine::Ref& field, const char* owner) {
  // A miss overwrites the field with null. A null base is not logged here, so the caller has to
  // report it, as GameUIObj::Awake does for the canvas.
  field = base ? base->Find(path) : nullptr;
  if (!field && base) base->world().log().Error(std::string(owner) + ": no '" + path + "' below '" + base->name() + "'");
}

void EraseAndMarkNewGame(engine::Behaviour& sender) {
  sender.SendToTag("ApplicationController", "DeleteDataProc");
  // Memory and store get the same value.
  ApplicationController::saveGameOn = Const::SaveGame::DATA_ARI;
  sender.engine().store().SetInt(Const::PlayerPrefsKey::SaveGameOn, ApplicationController::saveGameOn);
  sender.engine().store().Save();
}

}  // namespace game::frontend
