#pragma once
// How a room component names itself in the log: "HikidashiController on 'Drawer1'".
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"

namespace game {

inline std::string OwnerLabel(const engine::Behaviour& b) {
  return b.type().name + " on '" + b.gameObject().name() + "'";
}

}  // namespace game
