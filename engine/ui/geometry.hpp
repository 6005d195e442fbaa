#pragma once
// Plane geometry of the UI: rectangles in an object's own rect space and on the screen, and the
// affine map between the two.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

// A rectangle in an object's rect space: `min` is its lower left corner relative to the pivot.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
};

// A rectangle on the screen in pixels, origin at the bottom left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  // Edges included.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  ScreenRect Intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

// p -> origin + p.x * ax + p.y * ay: an object's rect space onto the screen.
struct ScreenMap {
  glm::vec2 origin{0.0f};
  glm::vec2 ax{1.0f, 0.0f};
  glm::vec2 ay{0.0f, 1.0f};

  glm::vec2 Apply(glm::vec2 p) const { return origin + p.x * ax + p.y * ay; }
  // The map back from the screen; nothing when the object is squashed flat.
  std::optional<ScreenMap> Inverse() const {
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (!(std::abs(det) > 1e-12f)) return std::nullopt;
    ScreenMap inv;
    inv.ax = glm::vec2(ay.y, -ax.y) / det;
    inv.ay = glm::vec2(-ay.x, ax.x) / det;
    inv.origin = -(origin.x * inv.ax + origin.y * inv.ay);
    return inv;
  }
  // The screen bounding box of a rect of the object.
  ScreenRect Bounds(const UiRect& r) const {
    const glm::vec2 c[4] = {Apply(r.min), Apply({r.max().x, r.min.y}), Apply(r.max()),
                            Apply({r.min.x, r.max().y})};
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

}  // namespace engine
