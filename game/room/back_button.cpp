/*
 * Chooses the target screen at the moment of the tap, and hides the button by switching off its
 * graphics while the object itself stays active.
 */
#include "game/room/back_button.hpp"

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/room/hotspot.hpp"

namespace game {

void SetImageOn(engine::Object* o, bool on) {
  // A null object or one without a graphic is passed over, so callers can hand in a `Find` result
  // directly.
  if (o == nullptr) return;
  if (auto* image = o->GetComponent<engine::Graphic>()) image->SetEnabled(on);
}

void BackButton::Describe(engine::TypeInfo<BackButton>& t) {
  t.Setting("m_ScreenNo", &BackButton::m_ScreenNo);
  t.Setting("m_UseEvent", &BackButton::m_UseEvent);
  t.Setting("m_EventNo", &BackButton::m_EventNo);
  t.Setting("m_EventScreenNo", &BackButton::m_EventScreenNo);
  t.Message("OnBackButton", &BackButton::OnBackButton);
  t.Message("HideButton", &BackButton::HideButton);
  t.Message("UnHideButton", &BackButton::UnHideButton);
}

void BackButton::OnBackButton() {
  // The event counts only with `m_UseEvent` on; a target of 0, the default of both screen
  // settings, means no move.
  const int target = m_UseEvent && EventSet(m_EventNo) ? m_EventScreenNo : m_ScreenNo;
  if (target != 0) GoToScreen(*this, target);
}

void BackButton::ShowImages(bool shown) {
  SetImageOn(&gameObject(), shown);
  SetImageOn(gameObject().Find("Image"), shown);
}

}  // namespace game
