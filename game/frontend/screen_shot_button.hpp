#pragma once
// The game UI's camera button, which opens the notebook (no guard, no sound: the notebook
// keeper refuses under the move lock), and its layer `GameScreenShotCanvas`, which places the
// button for the aspect class each time it is shown.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ScreenShotButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ScreenShotButton>& t) {
    t.Message("OnScreenShotButton", &ScreenShotButton::OnScreenShotButton);
  }
  void OnScreenShotButton() { SendToTag("ScreenShotController", "OnScreenShotButton"); }
};

class GameScreenShotCanvas : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace game
