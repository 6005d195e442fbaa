#pragma once
// A horizontal slider with a value in 0..1. Setting the value from code fires nothing; when the
// player presses or drags it, the value follows the pointer and the value-changed handlers get
// the new value (a float) unless they carry an argument of their own. The fill rect spans the
// value, the handle rect sits at it.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/handler.hpp"

namespace engine {

class Slider : public Behaviour {
 public:
  static void Describe(TypeInfo<Slider>& t) {
    t.Setting("m_Value", &Slider::m_Value);
    t.Setting("m_Interactable", &Slider::m_Interactable);
    t.Setting("m_FillRect", &Slider::m_FillRect);
    t.Setting("m_HandleRect", &Slider::m_HandleRect);
    t.Setting("m_OnValueChanged", &Slider::m_OnValueChanged);
  }

  void Awake() override;

  float value() const { return m_Value; }
  // From code: clamped to 0..1, no handlers.
  void SetValue(float v);
  // From the player: fires the handlers when the value changes.
  void SetValueFromPlayer(float v);
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool on) { m_Interactable = on; }
  void AddOnValueChanged(UiHandler h) { m_OnValueChanged.push_back(std::move(h)); }

  float m_Value = 0.0f;
  bool m_Interactable = true;
  Ref m_FillRect;
  Ref m_HandleRect;
  std::vector<UiHandler> m_OnValueChanged;

 private:
  void UpdateVisuals();
};

}  // namespace engine
