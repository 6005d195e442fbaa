#pragma once
// The how-to-play board: five pages leafed through with the arrows, wrapping at both ends. The
// template shows page 1 and hides the others; the board only swaps the page on show.
#include <array>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class HowToPlayBoard : public engine::Behaviour {
 public:
  static constexpr int kPageCount = 5;

  static void Describe(engine::TypeInfo<HowToPlayBoard>& t);

  void Awake() override;
  void Start() override;
  void OnLeftButton() { Turn(m_LeftButtonImageObj, -1); }
  void OnRightButton() { Turn(m_RightButtonImageObj, +1); }
  void OnCloseButton();

  int pageNo() const { return m_PageNo; }

  engine::Ref m_Page1Obj;
  engine::Ref m_Page2Obj;
  engine::Ref m_Page3Obj;
  engine::Ref m_Page4Obj;
  engine::Ref m_Page5Obj;
  engine::Ref m_LeftButtonObj;
  engine::Ref m_RightButtonObj;
  engine::Ref m_CloseButtonObj;
  engine::Ref m_LeftButtonImageObj;
  engine::Ref m_RightButtonImageObj;
  engine::Ref m_CloseImageObj;
  std::array<engine::Ref, kPageCount> m_PageObjTable;
  int m_PageNo = 0;
  bool m_OnButton = false;

 private:
  void Turn(const engine::Ref& arrowImage, int step);
};

}  // namespace game
