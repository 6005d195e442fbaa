/*
 * Switches a speech bubble between two fixed sizes, each with its own position. m_OnZoom records
 * which one applies, and the two buttons are shown in turn to match it.
 */
#include "game/stage/yosei_fukidashi.hpp"

#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

void Q47ShikakeMoriYoseiFukidashiScreen::Describe(engine::TypeInfo<Q47ShikakeMoriYoseiFukidashiScreen>& t) {
  t.Setting("FukidashiImageTransform", &Q47ShikakeMoriYoseiFukidashiScreen::FukidashiImageTransform);
  t.Setting("m_KakudaiButtonObj", &Q47ShikakeMoriYoseiFukidashiScreen::m_KakudaiButtonObj);
  t.Setting("m_ShukushoButtonObj", &Q47ShikakeMoriYoseiFukidashiScreen::m_ShukushoButtonObj);
  t.Message("SetShukushoSize", &Q47ShikakeMoriYoseiFukidashiScreen::SetShukushoSize);
  t.Message("OnKakudaiButton", &Q47ShikakeMoriYoseiFukidashiScreen::OnKakudaiButton);
  t.Message("OnShukushoButton", &Q47ShikakeMoriYoseiFukidashiScreen::OnShukushoButton);
}

void Q47ShikakeMoriYoseiFukidashiScreen::Awake() {
  FukidashiImageObj = NeedRef(*this, FukidashiImageTransform, "FukidashiImageTransform");
  m_OnZoom = false;
  // Puts the bubble and both buttons into the small state, whatever the content had set.
  SetShukushoSize();
}

// Size and position change together or not at all: without a RectTransform it returns before
// moving anything.
void Q47ShikakeMoriYoseiFukidashiScreen::Place(glm::vec2 size, const glm::vec3& position) {
  engine::Object* bubble = FukidashiImageObj.get();
  auto* rect = bubble ? bubble->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  rect->SetSize(size);
  bubble->transform().SetLocalPosition(position);
}

// Does not touch m_OnZoom; Awake and OnShukushoButton clear the flag before calling it.
void Q47ShikakeMoriYoseiFukidashiScreen::SetShukushoSize() {
  Place(kSmallSize, kSmallPosition);
  Show(m_KakudaiButtonObj, true);
  Show(m_ShukushoButtonObj, false);
}

void Q47ShikakeMoriYoseiFukidashiScreen::OnKakudaiButton() {
  // A repeated press while already enlarged changes nothing.
  if (m_OnZoom) return;
  m_OnZoom = true;
  Place(kLargeSize, kLargePosition);
  Show(m_KakudaiButtonObj, false);
  Show(m_ShukushoButtonObj, true);
}

void Q47ShikakeMoriYoseiFukidashiScreen::OnShukushoButton() {
  if (!m_OnZoom) return;
  m_OnZoom = false;
  SetShukushoSize();
}

}  // namespace game
