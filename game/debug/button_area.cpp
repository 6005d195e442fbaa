/*
 * Switches the display of tap areas on and off, and tints a hotspot to match when it wakes.
 */
#include "game/debug/button_area.hpp"

#include "engine/scene/world.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"

namespace game {

using App = ApplicationController;

void DispButtonAreaButton::Describe(engine::TypeInfo<DispButtonAreaButton>& t) {
  t.Message("OnDispButtonAreaButton", &DispButtonAreaButton::OnDispButtonAreaButton);
}

void DispButtonAreaButton::OnDispButtonAreaButton() {
  // Flipped before the message goes out, so the hotspots redraw from the new value.
  App::m_OnDispButtonArea = !App::m_OnDispButtonArea;
  world().SendToAllWithTag("ScreenButton", "SetDispButtonArea");
}

void DebugColorForButton::Describe(engine::TypeInfo<DebugColorForButton>&) {}

void DebugColorForButton::Awake() { ShowButtonArea(*this); }

}  // namespace game
