#pragma once
// A hinged door or lid with one or two leaves. Opening turns each leaf to its open angles (with
// m_OnLocal: its closed angles turned further by them about its own axes); closing turns it back
// to the angles it had on creation.
#include <array>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"

namespace game {

class HirakiController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HirakiController>& t);

  void Awake() override;

  void InitHiraki();
  void OpenHiraki();
  void CloseHiraki();
  void OpenStateHiraki();
  void CloseStateHiraki();
  void RestoreStateHiraki();
  virtual void SoundProc();

  // Settings.
  engine::Ref m_Hiraki1Obj;
  engine::Ref m_Hiraki2Obj;
  bool m_OnDoubleHiraki = false;
  glm::vec3 m_OpenAngle1{0.0f};
  glm::vec3 m_OpenAngle2{0.0f};
  float m_OpenTime = 0.8f;
  bool m_OnOpenEvent = false;
  int m_EventNo = 0;
  bool m_OnSound = false;
  std::string m_SoundName;
  bool m_OnLocal = false;
  bool m_OnNoSoundClose = false;

  // Run-time state.
  glm::vec3 m_HirakiRotationBK1{0.0f};
  glm::vec3 m_HirakiRotationBK2{0.0f};
  bool m_OnOpen = false;

 private:
  struct Leaf {
    engine::Ref obj;
    glm::quat closed{1, 0, 0, 0};
    glm::quat open{1, 0, 0, 0};
    glm::vec3 openAngle{0.0f};
    engine::Tween tween;
  };
  // The leaves in use: one, or two when double.
  std::size_t LeafCount() const { return m_OnDoubleHiraki ? 2 : 1; }
  void PoseAll(bool open);

  std::array<Leaf, 2> leaves_;
};

}  // namespace game
