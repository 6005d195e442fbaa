#pragma once
// The final door: it takes the game view's controls away, swings open and ends the game. The
// room set-up ("InitProc") shuts it again for the next game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

namespace game {

class LastDoor : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LastDoor>& t);

  void Awake() override;

  void InitProc();
  void OpenTobira();

  // Settings.
  glm::vec3 m_OpenAngle{0.0f};
  float m_OpenTime = 3.0f;

 private:
  // The game ends once per game, however often the door is told to open.
  bool m_Opened = false;
  glm::quat m_RotateBK{1, 0, 0, 0};
  engine::Tween m_Tween;
};

}  // namespace game
