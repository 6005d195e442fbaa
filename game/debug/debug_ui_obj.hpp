#pragma once
// The debug overlay: the frame rate, sampled at most twice a second, and the number of the
// screen on show (0 on the title). The UI hub makes it once, at start-up in debug mode.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/graphic.hpp"

namespace game {

class DebugUIObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DebugUIObj>& t);

  void Awake() override;
  void Update(float dt) override;

  // Found on creation below the overlay.
  engine::CRef<engine::Text> m_DebugFPSText;
  engine::CRef<engine::Text> m_DebugScreenText;
  int m_FrameCount = 0;  // frames since the last sample
  // The real-time clock at the last sample; at creation, so that the first sample does not
  // count the time the game took to load.
  double m_PrevTime = 0;

 private:
  int shownScreenNo_ = -1;  // what the screen text shows: it is rewritten only on a change
};

}  // namespace game
