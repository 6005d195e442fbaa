#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent
// rect), pivot (fraction of its own rect), anchored position (pivot relative to the anchor
// point) and size delta (size beyond what the anchors span). Local position, rotation (about z
// in practice) and scale stay the object's transform; the anchored position and the local
// position are kept in step, so either may be set. Every setter marks the layout dirty.
//
// Content: an object with "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition"
// ([x, y] or [x, y, z]), "sizeDelta", "rotation" ([x, y, z] or z degrees), "scale"}.
#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/settings.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {

class Object;

class RectTransform : public Behaviour {
 public:
  void Awake() override;

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  // Follows a local position set through the transform since the last layout.
  glm::vec2 anchoredPosition() const;

  // Each keeps the anchored position and size delta, as the rect moves with its anchors.
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 p);
  void SetSizeDelta(glm::vec2 s);
  // Width and height of the rect (what the anchors span plus the size delta).
  glm::vec2 size() const;
  // The size delta that gives this width and height with the current anchors.
  void SetSize(glm::vec2 size);
  // The rect in its own space (relative to the pivot).
  UiRect rect() const;

  // Brings the local position in line with the anchors and the parent's current rect; a local
  // position set through the transform meanwhile becomes the new anchored position.
  void Apply();
  // The same, and the rect, for a parent rect in hand (the layout pass works top down).
  void ApplyIn(const UiRect& parent);
  UiRect RectIn(const UiRect& parent) const;

  // The content key "rect".
  bool Read(const Json& j, ReadContext& ctx, const std::string& path);

 private:
  glm::vec2 AnchorPoint() const;  // of the parent rect, in the parent's space
  glm::vec2 AnchorPointIn(const UiRect& parent) const;
  glm::vec2 AnchoredFor(glm::vec2 anchor) const;
  void Adopt();  // takes over a local position set through the transform
  void Write() { WriteAt(AnchorPoint()); }
  void WriteAt(glm::vec2 anchor);  // local position from the anchored position

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchored_{0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  // The local x, y last written and the anchor point it was measured from: a local position
  // set since then is read against that anchor point, even if the parent changed meanwhile.
  std::optional<glm::vec2> written_;
  glm::vec2 writtenAnchor_{0.0f};
};

// A canvas object that no canvas encloses: its rect is the whole screen in canvas units.
bool IsRootCanvas(const Object& o);
// The outermost canvas enclosing `o` (itself included), or null.
Object* RootCanvasOf(const Object& o);
// The rect of any object: a root canvas covers the screen; an object without a RectTransform
// is an empty rect at its local position.
UiRect RectOf(const Object& o);

}  // namespace engine
