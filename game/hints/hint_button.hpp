#pragma once
// The hint button of the game UI: opens the hint board, unless the move lock is held or a tap
// is already under way.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class HintButton : public engine::Behaviour {
 public:
  static constexpr float kPunch = 0.5f;
  static constexpr float kPunchSeconds = 0.2f;

  static void Describe(engine::TypeInfo<HintButton>& t) { t.Message("OnHintButton", &HintButton::OnHintButton); }

  void OnHintButton();

  bool m_OnButton = false;
};

}  // namespace game
