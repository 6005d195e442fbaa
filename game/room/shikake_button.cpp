/*
 * Gives one object a pressed look by setting its local position outright, so repeated presses do
 * not add up.
 */
#include "game/room/shikake_button.hpp"

#include "game/inventory/bar.hpp"

namespace game {

void ShikakeButton::Describe(engine::TypeInfo<ShikakeButton>& t) {
  t.Setting("m_Obj", &ShikakeButton::m_Obj);
  t.Message("OnPointerDown", &ShikakeButton::OnPointerDown);
  t.Message("OnPointerUp", &ShikakeButton::OnPointerUp);
}

void ShikakeButton::OnPointerDown() { PlaceLocal(m_Obj.get(), {2.0f, -2.0f, 0.0f}); }
// The released position is the local origin, not a remembered one, so the object has to rest at
// its parent's origin.
void ShikakeButton::OnPointerUp() { PlaceLocal(m_Obj.get(), {0.0f, 0.0f, 0.0f}); }

}  // namespace game
