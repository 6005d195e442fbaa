#pragma once
// Canvases: a canvas that no other canvas encloses covers the whole screen; canvases draw and
// take taps in order of their sorting order (then in scene order), the later on top. Its scaler
// fixes how many screen pixels a canvas unit is.
#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

class Canvas : public Behaviour {
 public:
  static void Describe(TypeInfo<Canvas>& t) { t.Setting("m_SortingOrder", &Canvas::m_SortingOrder); }

  // Makes itself known to the UI, which lays it out again when its size changes.
  void Awake() override;

  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  // Screen pixels per canvas unit: from the scaler on this object, else 1.
  float scaleFactor() const;
  // The screen in canvas units.
  glm::vec2 size() const;
  // The device screen in pixels.
  glm::vec2 screenSize() const;

  int m_SortingOrder = 0;

 private:
  friend class UiService;
  std::optional<glm::vec2> laidOutSize_;  // its size at its last layout
};

class CanvasScaler : public Behaviour {
 public:
  enum class Mode {
    ConstantPixelSize,  // m_ScaleFactor pixels per unit
    MatchWidth,         // the reference width fills the screen width
    MatchHeight,        // the reference height fills the screen height
    Expand,             // the whole reference area fits on the screen
  };

  static void Describe(TypeInfo<CanvasScaler>& t) {
    t.Setting("m_Mode", &CanvasScaler::m_Mode);
    t.Setting("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution);
    t.Setting("m_ScaleFactor", &CanvasScaler::m_ScaleFactor);
  }

  // Pixels per canvas unit; 1 when the sizes make no sense (zero or negative).
  static float ScaleFactor(Mode mode, glm::vec2 reference, glm::vec2 screen, float constant = 1.0f);
  float scaleFactor() const;

  Mode mode() const { return m_Mode; }
  void SetMode(Mode mode) { m_Mode = mode; }
  glm::vec2 referenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(glm::vec2 r) { m_ReferenceResolution = r; }

  Mode m_Mode = Mode::Expand;
  glm::vec2 m_ReferenceResolution{750.0f, 1334.0f};
  float m_ScaleFactor = 1.0f;
};

// "ConstantPixelSize", "MatchWidth", "MatchHeight" or "Expand".
template <>
struct SettingCodec<CanvasScaler::Mode> {
  static bool Read(const Json& j, CanvasScaler::Mode& out, ReadContext& ctx, const std::string& path);
};

}  // namespace engine
