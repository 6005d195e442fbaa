#pragma once
// Showing the tap areas of the screens' hotspots, a debug aid. The switch of the menu board's
// debug group flips `m_OnDispButtonArea` and has every go-to-screen hotspot on show redraw its
// tint; the other hotspots carry `DebugColorForButton`, which tints them when they are made, so
// they follow the switch from the next screen on.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class DispButtonAreaButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DispButtonAreaButton>& t);

  void OnDispButtonAreaButton();
};

// On a hotspot's own, otherwise clear, image: never on a picture meant to be seen, which it
// would make clear while the switch is off.
class DebugColorForButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DebugColorForButton>& t);

  void Awake() override;
};

}  // namespace game
