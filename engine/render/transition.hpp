#pragma once
// The full-screen transition effect of a camera: while transitioning, `cutoff` says how much of
// the view the wipe covers (0 none; the game drives it up to 2.5).
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

class TransitionEffect : public Behaviour {
 public:
  static void Describe(TypeInfo<TransitionEffect>& t) {
    t.Setting("m_Transitioning", &TransitionEffect::m_Transitioning);
    t.Setting("m_Cutoff", &TransitionEffect::m_Cutoff);
  }

  bool transitioning() const { return m_Transitioning; }
  void SetTransitioning(bool on) { m_Transitioning = on; }
  float cutoff() const { return m_Cutoff; }
  void SetCutoff(float cutoff) { m_Cutoff = cutoff; }

 private:
  bool m_Transitioning = false;
  float m_Cutoff = 0;
};

}  // namespace engine
