#pragma once
// Two small components that fit the UI to the screen when their object starts: the scaling of
// a UI layer by aspect class, and an image in the theme colour.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/canvas.hpp"

namespace game {

class SetCanvasScale : public engine::Behaviour {
 public:
  void Start() override;
  // The scaler mode for a screen of this size.
  static engine::CanvasScaler::Mode ModeFor(int screenWidth, int screenHeight);
};

class SetThemeColor : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
