#pragma once
// An object turned about a pivot by a set angle, a share each frame, calling back once the whole
// angle is turned.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

using onKaitenComplete = std::function<void()>;

class KaitenController : public engine::Behaviour {
 public:
  enum class m_OpenDirection { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

  static void Describe(engine::TypeInfo<KaitenController>& t);

  void Awake() override;
  void Update(float dt) override;

  void InitProc();
  void SetInitProc();
  // Starts one turn; `callback` runs when it is done (a new turn replaces an unfinished one).
  void Kaiten(onKaitenComplete callback);
  virtual void PlaySound();

  // Settings.
  engine::Ref m_KaitenGridObj;
  m_OpenDirection Type = m_OpenDirection::up;
  float m_KaitenKakudo = 0;
  float m_Sokudo = 1;

  // Run-time state.
  glm::vec3 m_Direction{0, 1, 0};
  glm::vec3 m_PosBK{0.0f};
  glm::quat m_RotateBK{1, 0, 0, 0};
  bool m_OnTurn = false;
  float m_ZenkaiAngle = 0;
  float m_Angle = 0;
  float m_AngleZoukabun = 0;
  onKaitenComplete m_KaitenCallback;

 private:
  void KaitenMessage() { Kaiten({}); }
  void Stop();
  void TurnBy(float degrees);
};

}  // namespace game
