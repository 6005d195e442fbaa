/*
 * Keeps five page objects in a table and swaps which one is visible. Awake copies the page
 * settings into the table, so they must be filled in by then. Both arrows reach Turn with a step
 * of -1 or +1, and the close button shares their m_OnButton flag. The work of a tap sits in the
 * callback handed to PressButton.
 */
#include "game/frontend/how_to_play_board.hpp"

#include "game/core/application_controller.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

using App = ApplicationController;
using frontend::Place;
using frontend::Show;

void HowToPlayBoard::Describe(engine::TypeInfo<HowToPlayBoard>& t) {
  t.Setting("m_Page1Obj", &HowToPlayBoard::m_Page1Obj);
  t.Setting("m_Page2Obj", &HowToPlayBoard::m_Page2Obj);
  t.Setting("m_Page3Obj", &HowToPlayBoard::m_Page3Obj);
  t.Setting("m_Page4Obj", &HowToPlayBoard::m_Page4Obj);
  t.Setting("m_Page5Obj", &HowToPlayBoard::m_Page5Obj);
  t.Setting("m_LeftButtonObj", &HowToPlayBoard::m_LeftButtonObj);
  t.Setting("m_RightButtonObj", &HowToPlayBoard::m_RightButtonObj);
  t.Setting("m_CloseButtonObj", &HowToPlayBoard::m_CloseButtonObj);
  t.Setting("m_LeftButtonImageObj", &HowToPlayBoard::m_LeftButtonImageObj);
  t.Setting("m_RightButtonImageObj", &HowToPlayBoard::m_RightButtonImageObj);
  t.Setting("m_CloseImageObj", &HowToPlayBoard::m_CloseImageObj);
  t.Message("OnLeftButton", &HowToPlayBoard::OnLeftButton);
  t.Message("OnRightButton", &HowToPlayBoard::OnRightButton);
  t.Message("OnCloseButton", &HowToPlayBoard::OnCloseButton);
}

// The table is ready from creation, so an arrow tapped before the board's first frame turns too.
void HowToPlayBoard::Awake() {
  m_PageObjTable = {m_Page1Obj, m_Page2Obj, m_Page3Obj, m_Page4Obj, m_Page5Obj};
  m_PageNo = 0;
}

void HowToPlayBoard::Start() {
  // Only 3:4 screens (not 41:59) move the buttons.
  if (App::onAspect34) {
    // The arrows mirror each other at x 310 on either side of the close button, all at y -340.
    Place(m_LeftButtonObj, {-310, -340, 0});
    Place(m_RightButtonObj, {310, -340, 0});
    Place(m_CloseButtonObj, {0, -340, 0});
  }
}

void HowToPlayBoard::Turn(const engine::Ref& arrowImage, int step) {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", arrowImage.get(), Punch{0.5f, 0.1f}, [this, step] {
    Show(m_PageObjTable[static_cast<std::size_t>(m_PageNo)], false);
    // kPageCount is added first because % keeps the sign of its left side in C++: from index 0 a
    // step of -1 gives (0 - 1 + 5) % 5 = 4, and from 4 a step of +1 gives 10 % 5 = 0.
    m_PageNo = (m_PageNo + step + kPageCount) % kPageCount;
    Show(m_PageObjTable[static_cast<std::size_t>(m_PageNo)], true);
    // The flag is given back once the swap is done; the close callback leaves it alone, since the
    // board is going away.
    m_OnButton = false;
  });
}

void HowToPlayBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_CloseImageObj.get(), Punch{},
              [this] { CloseBoard(*this); });
}

}  // namespace game
