#include "game/core/dont_destroy_object.hpp"

#include "engine/scene/object.hpp"

namespace game {

bool DontDestroyObject::IsKept(const engine::Object& object) {
  return object.GetComponent<DontDestroyObject>() != nullptr;
}

}  // namespace game
