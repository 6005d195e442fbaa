#include "game/frontend/frontend_util.hpp"

#include <string>

#include "engine/scene/world.hpp"
#include "engine/services/log.hpp"

namespace game::frontend {

void FindChild(const engine::Object* base, const char* path, engine::Ref& field, const char* owner) {
  field = base ? base->Find(path) : nullptr;
  if (!field && base) base->world().log().Error(std::string(owner) + ": no '" + path + "' below '" + base->name() + "'");
}

}  // namespace game::frontend
