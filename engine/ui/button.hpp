#pragma once
// A button: a tap that lands on its image (or on an image below it in the hierarchy) fires its
// click handlers when it is interactable; pointer down and up have handlers of their own.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/handler.hpp"

namespace engine {

class Button : public Behaviour {
 public:
  static void Describe(TypeInfo<Button>& t) {
    t.Setting("m_Interactable", &Button::m_Interactable);
    t.Setting("m_OnClick", &Button::m_OnClick);
    t.Setting("m_OnPointerDown", &Button::m_OnPointerDown);
    t.Setting("m_OnPointerUp", &Button::m_OnPointerUp);
  }

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool on) { m_Interactable = on; }
  void AddOnClick(UiHandler h) { m_OnClick.push_back(std::move(h)); }
  void AddOnPointerDown(UiHandler h) { m_OnPointerDown.push_back(std::move(h)); }
  void AddOnPointerUp(UiHandler h) { m_OnPointerUp.push_back(std::move(h)); }

  bool m_Interactable = true;
  std::vector<UiHandler> m_OnClick;
  std::vector<UiHandler> m_OnPointerDown;
  std::vector<UiHandler> m_OnPointerUp;
};

}  // namespace engine
