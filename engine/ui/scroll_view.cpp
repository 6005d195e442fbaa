#include "engine/ui/scroll_view.hpp"

#include <algorithm>

#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// The content's rect in the scroll view's space (the content is a direct child).
UiRect BoundsInParent(const Object& content) {
  const UiRect r = RectOf(content);
  const glm::mat4 m = content.transform().LocalMatrix();
  glm::vec2 lo(0.0f), hi(0.0f);
  const glm::vec2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p(m * glm::vec4(corners[i], 0.0f, 1.0f));
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  return UiRect{lo, hi - lo};
}

// How far to move [lo, lo + length] so it covers [viewLo, viewLo + viewLength] as far as it
// can; content shorter than the view sits at the view's start edge (`startAtLow`) .
float Correction(float lo, float length, float viewLo, float viewLength, bool startAtLow) {
  if (length <= viewLength) {
    return startAtLow ? viewLo - lo : (viewLo + viewLength) - (lo + length);
  }
  const float minLo = viewLo + viewLength - length;
  return std::clamp(lo, minLo, viewLo) - lo;
}

}  // namespace

void ScrollView::ScrollBy(glm::vec2 delta) {
  Object* c = m_Content.get();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr || c->parent() != &gameObject()) return;
  const glm::vec2 d(m_Horizontal ? delta.x : 0.0f, m_Vertical ? delta.y : 0.0f);
  rt->SetAnchoredPosition(rt->anchoredPosition() + d);
  Clamp();
}

void ScrollView::Clamp() {
  Object* c = m_Content.get();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (rt == nullptr || c->parent() != &gameObject()) return;
  rt->Apply();
  const UiRect view = RectOf(gameObject());
  const UiRect content = BoundsInParent(*c);
  glm::vec2 move(0.0f);
  if (m_Horizontal) move.x = Correction(content.min.x, content.size.x, view.min.x, view.size.x, true);
  // Vertical content starts at the top.
  if (m_Vertical) move.y = Correction(content.min.y, content.size.y, view.min.y, view.size.y, false);
  if (move != glm::vec2(0.0f)) rt->SetAnchoredPosition(rt->anchoredPosition() + move);
}

void HorizontalLayoutGroup::Arrange() {
  std::vector<RectTransform*> children;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    Object* child = gameObject().child(i);
    auto* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr || !child->activeSelf() || child->destroying()) continue;
    // Children keep their own width: anchored at the left edge.
    if (rt->anchorMin().x != 0.0f || rt->anchorMax().x != 0.0f) {
      rt->SetAnchors({0.0f, rt->anchorMin().y}, {0.0f, rt->anchorMax().y});
    }
    children.push_back(rt);
  }
  float total = m_PaddingLeft + m_PaddingRight;
  for (auto* rt : children) total += rt->size().x;
  if (children.size() > 1) total += m_Spacing * static_cast<float>(children.size() - 1);
  auto* own = gameObject().GetComponent<RectTransform>();
  if (m_FitWidth && own != nullptr) own->SetSize({total, own->size().y});
  float x = m_PaddingLeft;
  for (auto* rt : children) {
    const float w = rt->size().x;
    rt->SetAnchoredPosition({x + rt->pivot().x * w, rt->anchoredPosition().y});
    x += w + m_Spacing;
  }
}

}  // namespace engine
