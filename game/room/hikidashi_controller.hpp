#pragma once
// A drawer: slides open along one local axis (or to a free position) and back. Its state lives
// only in memory; the room set-up derives it from an event, and hint views pose it and put it
// back with the State and Restore messages.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

namespace game {

class HikidashiController : public engine::Behaviour {
 public:
  enum class m_OpenDirection { x = 0, y = 1, z = 2, xyz = 3 };

  static void Describe(engine::TypeInfo<HikidashiController>& t);

  void Awake() override;

  void InitHikidashi();
  void OpenHikidashi();
  void CloseHikidashi();
  void OpenStateHikidashi();
  void CloseStateHikidashi();
  void RestoreStateHikidashi();

  // Settings.
  m_OpenDirection Type = m_OpenDirection::x;
  float m_MovePos = 0;
  glm::vec3 m_MoveXYZPos{0.0f};
  float m_OpenTime = 0.8f;
  float m_CloseTime = 0.8f;
  bool m_OnOpenEvent = false;
  int m_EventNo = 0;
  bool m_OnSound = false;
  std::string m_SoundName;
  bool m_OnNoSoundClose = false;

  // Run-time state.
  glm::vec3 m_OpenPos{0.0f};
  glm::vec3 m_PosBK{0.0f};
  bool m_OnOpen = false;

 private:
  void Sound();
  void MoveTo(const glm::vec3& to, float seconds);
  void Pose(const glm::vec3& at);

  engine::Tween m_Tween;
};

}  // namespace game
