#pragma once
// What the forest's and the cave's spirits share: a model of three alternative pieces, one of them
// shown, and an animator whose "taoreta" state plays where the spirit lies fallen.
#include <glm/vec3.hpp>

#include "engine/render/animator.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class FallenSpirit : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<FallenSpirit>& t);

  void Awake() override;
  void PlayAnimeTaoreta();

  // Settings: the three pieces of the model.
  engine::Ref m_Kami1Obj;
  engine::Ref m_Kami2Obj;
  engine::Ref m_Kami3Obj;

  engine::CRef<engine::Animator> m_Animator;

 protected:
  // `shownPiece` 1..3; where and how the fallen spirit lies.
  FallenSpirit(int shownPiece, glm::vec3 position, glm::vec3 euler)
      : shownPiece_(shownPiece), position_(position), euler_(euler) {}

 private:
  int shownPiece_;
  glm::vec3 position_;
  glm::vec3 euler_;
};

}  // namespace game
