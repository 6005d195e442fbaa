#pragma once
// A scroll view: its own rect is the viewport, through which its content child shows; the player
// drags the content along (horizontally by default), kept so that it covers the viewport as far
// as it can. What lies outside the viewport is neither drawn nor tappable.
//
// A horizontal layout group lines up its active children from the left, vertically centred,
// and with m_FitWidth makes its own width fit them (the usual scroll content).
#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

class ScrollView : public Behaviour {
 public:
  static void Describe(TypeInfo<ScrollView>& t) {
    t.Setting("m_Content", &ScrollView::m_Content);
    t.Setting("m_Horizontal", &ScrollView::m_Horizontal);
    t.Setting("m_Vertical", &ScrollView::m_Vertical);
  }

  Object* content() const { return m_Content.get(); }
  // Moves the content by `delta` in this object's rect units, then keeps it in bounds.
  void ScrollBy(glm::vec2 delta);
  // Pulls the content back inside its bounds (run by the layout).
  void Clamp();

 private:
  // Read by the layout: set from content only.
  Ref m_Content;
  bool m_Horizontal = true;
  bool m_Vertical = false;
};

class HorizontalLayoutGroup : public Behaviour {
 public:
  static void Describe(TypeInfo<HorizontalLayoutGroup>& t) {
    t.Setting("m_Spacing", &HorizontalLayoutGroup::m_Spacing);
    t.Setting("m_PaddingLeft", &HorizontalLayoutGroup::m_PaddingLeft);
    t.Setting("m_PaddingRight", &HorizontalLayoutGroup::m_PaddingRight);
    t.Setting("m_FitWidth", &HorizontalLayoutGroup::m_FitWidth);
  }

  // Places the active children (run by the layout).
  void Arrange();

 private:
  // Read by the layout: set from content only.
  float m_Spacing = 0.0f;
  float m_PaddingLeft = 0.0f;
  float m_PaddingRight = 0.0f;
  bool m_FitWidth = false;
};

}  // namespace engine
