/*
 * Keeps a slider's value within 0..1 and shows it through the anchors of its fill and handle
 * rects. Waking, code and the player all clamp first and then refresh the visuals; just the
 * player's path goes on to fire handlers.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

namespace {

// NaN would pass through std::clamp, so non-finite input becomes 0, even positive infinity.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void Slider::Awake() {
  m_Value = Clamp01(m_Value);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  m_Value = Clamp01(v);
  UpdateVisuals();
}

void Slider::SetValueFromPlayer(float v) {
  v = Clamp01(v);
  if (v == m_Value) return;
  m_Value = v;
  UpdateVisuals();
  FireHandlers(engine(), m_OnValueChanged, "slider " + ObjectPath(gameObject()), m_Value);
}

void Slider::UpdateVisuals() {
  if (Object* fill = m_FillRect.get()) {
    if (auto* rt = fill->GetComponent<RectTransform>()) {
      rt->SetAnchors({0.0f, rt->anchorMin().y}, {m_Value, rt->anchorMax().y});
    }
  }
  if (Object* handle = m_HandleRect.get()) {
    if (auto* rt = handle->GetComponent<RectTransform>()) {
      rt->SetAnchors({m_Value, rt->anchorMin().y}, {m_Value, rt->anchorMax().y});
    }
  }
}

}  // namespace engine
