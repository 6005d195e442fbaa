/*
 * Shows one of three model pieces, picked by the number given at construction, and plays the
 * fallen animation at a fixed pose.
 */
#include "game/stage/spirit.hpp"

#include "game/stage/stage_util.hpp"

namespace game {

void FallenSpirit::Describe(engine::TypeInfo<FallenSpirit>& t) {
  t.Setting("m_Kami1Obj", &FallenSpirit::m_Kami1Obj);
  t.Setting("m_Kami2Obj", &FallenSpirit::m_Kami2Obj);
  t.Setting("m_Kami3Obj", &FallenSpirit::m_Kami3Obj);
  t.Message("PlayAnimeTaoreta", &FallenSpirit::PlayAnimeTaoreta);
}

void FallenSpirit::Awake() {
  m_Animator = OwnAnimator(*this);
  // A number outside 1..3 matches none of these tests and hides all three pieces.
  Show(m_Kami1Obj, shownPiece_ == 1);
  Show(m_Kami2Obj, shownPiece_ == 2);
  Show(m_Kami3Obj, shownPiece_ == 3);
}

void FallenSpirit::PlayAnimeTaoreta() {
  // Posed first, so the animation starts where the spirit lies.
  PlaceAt(&gameObject(), position_, euler_);
  if (m_Animator) m_Animator->Play("taoreta");
}

}  // namespace game
