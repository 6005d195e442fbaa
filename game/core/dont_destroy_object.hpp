#pragma once
// Marks its own object as one to keep when another scene is loaded: the scene loader keeps
// the scene root that holds it.
#include "engine/scene/behaviour.hpp"

namespace game {

class DontDestroyObject final : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
