/*
 * Turns each tap into a single message: two buttons address a tagged object, one the object in its
 * settings and one its parent. `RightButton` also keeps the child found in `Awake` for hiding and
 * showing.
 */
#include "game/room/forward_buttons.hpp"

#include "engine/engine.hpp"
#include "game/room/back_button.hpp"
#include "game/room/owner_label.hpp"

namespace game {

void DispMemoButton::OnButton() { SendToTag("UIController", "DispZoomMemoBoard"); }

void RightButton::Describe(engine::TypeInfo<RightButton>& t) {
  t.Message("OnButton", &RightButton::OnButton);
  t.Message("HideButton", &RightButton::HideButton);
  t.Message("UnHideButton", &RightButton::UnHideButton);
}

// A missing child is logged once here; hiding and showing then do nothing, because `SetImageOn`
// accepts null.
void RightButton::Awake() {
  m_ImageObj = gameObject().Find("Image");
  if (!m_ImageObj) engine().log().Error("content error: " + OwnerLabel(*this) + " has no child 'Image'");
}

void RightButton::OnButton() { SendToTag("GameController", "RightButtonProc"); }
void RightButton::HideButton() { SetImageOn(m_ImageObj.get(), false); }
void RightButton::UnHideButton() { SetImageOn(m_ImageObj.get(), true); }

void TamaPuzzleButton::Describe(engine::TypeInfo<TamaPuzzleButton>& t) {
  t.Setting("m_ButtonNo", &TamaPuzzleButton::m_ButtonNo);
  t.Setting("m_SendObj", &TamaPuzzleButton::m_SendObj);
  t.Message("OnButton", &TamaPuzzleButton::OnButton);
}

// Send logs a missing object as it logs a missing receiver.
void TamaPuzzleButton::OnButton() { Send(m_SendObj.get(), "OnPuzzleButton", m_ButtonNo); }

void ToriNekoButton::Describe(engine::TypeInfo<ToriNekoButton>& t) {
  t.Setting("m_ButtonNo", &ToriNekoButton::m_ButtonNo);
  t.Message("OnButton", &ToriNekoButton::OnButton);
}

// The parent is looked up at each tap, so a button moved under another parent sends to the new
// one.
void ToriNekoButton::OnButton() { Send(gameObject().parent(), "OnToriNekoButton", m_ButtonNo); }

}  // namespace game
