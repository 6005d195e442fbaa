/*
 * Reads the item bar's slot table and places UI objects, accepting null objects so callers need
 * not check.
 */
#include "game/inventory/bar.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/application_controller.hpp"

namespace game {

using App = ApplicationController;

// Asking for App::kEmptySlot gives the first free slot, or -1 when the bar is full.
int SlotOf(int itemNo) {
  for (int i = 0; i < App::kSlotCount; ++i) {
    if (App::itemTBL[static_cast<std::size_t>(i)] == itemNo) return i;
  }
  return -1;
}

// Gaps do not matter: an item, an empty slot and another item count as 2.
int HeldCount() {
  int n = 0;
  for (int item : App::itemTBL) n += item != App::kEmptySlot ? 1 : 0;
  return n;
}

void PlaceLocal(engine::Object* o, const glm::vec3& position) {
  if (o == nullptr) return;
  o->transform().SetLocalPosition(position);
  if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->Apply();
}

void SetRectSize(engine::Object* o, const glm::vec2& size) {
  if (o == nullptr) return;
  if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->SetSize(size);
}

}  // namespace game
