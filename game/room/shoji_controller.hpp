#pragma once
// Sliding panels, one or two, that slide to their open positions and back. The room set-up does
// not reach them: the screen that shows them sends "SetInitProc" on entry.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

namespace game {

class ShojiController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ShojiController>& t);

  void Awake() override;

  void SetInitProc();
  void OpenShoji();
  // The panels' close message carries the drawer's name.
  void CloseHikidashi();
  void OpenStateShoji();
  void CloseStateShoji();
  void RestoreStateShoji();

  // Settings.
  engine::Ref m_Shoji1Obj;
  engine::Ref m_Shoji2Obj;
  bool m_OnDoubleShoji = false;
  glm::vec3 m_OpenPos1{0.0f};
  glm::vec3 m_OpenPos2{0.0f};
  float m_OpenTime = 0.8f;
  float m_CloseTime = 0.8f;
  bool m_OnOpenSendMessage = false;
  std::string m_OpenSendMessageTag;
  std::string m_OpenSendMessage;
  bool m_OnOpenEvent = false;
  int m_EventNo = 0;

  // Run-time state.
  glm::vec3 m_Pos1BK{0.0f};
  glm::vec3 m_Pos2BK{0.0f};
  bool m_OnOpen = false;

 private:
  bool Double() const { return m_OnDoubleShoji; }
  void Pose(bool open);
  void Slide(bool open, float seconds);

  engine::Tween m_Tween1;
  engine::Tween m_Tween2;
};

}  // namespace game
