#pragma once
// Marks its own object as one to keep when another scene is loaded. The engine has no scene
// switch yet, so the mark is the component itself: a scene loader keeps every root that
// carries one (IsKept).
#include "engine/scene/behaviour.hpp"

namespace engine {
class Object;
}

namespace game {

class DontDestroyObject final : public engine::Behaviour {
 public:
  static bool IsKept(const engine::Object& object);
};

}  // namespace game
