#pragma once
// Small helpers of the front-end layers.
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"

namespace game::frontend {

inline void Show(const engine::Ref& o, bool on) {
  if (o) o->SetActive(on);  // a missing child was reported when it was looked up
}

inline void Place(const engine::Ref& o, glm::vec3 position) {
  if (o) o->transform().SetLocalPosition(position);
}

// Finds `path` below `base` into `field`, logging a miss as `owner`'s content fault.
void FindChild(const engine::Object* base, const char* path, engine::Ref& field, const char* owner);

// The start of a new game over whatever was saved: the old progress is erased ("DeleteDataProc")
// and "SaveGameOn" = 1 is written and saved before the game view opens.
void EraseAndMarkNewGame(engine::Behaviour& sender);

}  // namespace game::frontend
