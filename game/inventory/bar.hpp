#pragma once
// Small shared reads and writes of the item bar's state and UI, used by the item controller,
// its cells and the close-up boards.
#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace game {

// The first bar slot holding `itemNo`, or -1.
int SlotOf(int itemNo);
// Slots that hold an item.
int HeldCount();
// Sets a local position; a UI rect takes it as its new anchored position at once.
void PlaceLocal(engine::Object* o, const glm::vec3& position);
// Sets the width and height of a UI rect (nothing without one).
void SetRectSize(engine::Object* o, const glm::vec2& size);

}  // namespace game
