#pragma once
// A key that slides into its lock and turns: after 0.5 s it moves 1 s along one local axis, then
// turns 0.2 s about another; the unlock sound follows and, 0.5 s later, the next screen.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

namespace game {

class AnimeItemKey : public engine::Behaviour {
 public:
  enum class Hoko { x = 0, y = 1, z = 2 };
  enum class KeyAngle { x = 0, y = 1, z = 2 };

  static void Describe(engine::TypeInfo<AnimeItemKey>& t);

  void Awake() override;

  void AnimeKey();

  // Settings.
  Hoko KeyHoko = Hoko::x;
  float m_MovePos = 0;
  KeyAngle m_KeyAngle = KeyAngle::x;
  float m_KaitenKakudo = -90;
  int m_ScreenNo = 0;
  bool m_PlayOnAwake = false;
  bool m_PlayOnEnable = false;
  bool m_OnDestroy = false;

  // Run-time state: the pose saved on creation.
  glm::vec3 m_PosBK{0.0f};
  glm::quat m_RotateBK{1, 0, 0, 0};

 private:
  void Unlocked();

  engine::Sequence m_Sequence;
  engine::StepId m_MoveStep = 0;
};

}  // namespace game
