/*
 * Drives the small moving and tappable parts of a view. Buttons pass their tap one level up, while
 * the arrow, tap icon and language marker set themselves up again in OnEnable each time they are
 * shown.
 */
#include "game/hints/view_parts.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace game {

// Only the direct parent is told, so a button must sit immediately below the view root.
void ForwardToView(const engine::Behaviour& button, const char* message) {
  engine::Object* view = button.gameObject().parent();
  if (view == nullptr) {
    button.engine().log().Error(button.type().name + " on '" + button.gameObject().name() + "': no view to tell");
    return;
  }
  button.Send(view, message);
}

void HintRightButton::OnEnable() {
  engine::Object* image = gameObject().Find("RightImageObj/Image");
  if (image == nullptr) {
    engine().log().Error("HintRightButton on '" + gameObject().name() + "': no 'RightImageObj/Image' to swing");
    return;
  }
  glm::vec3 p = image->transform().localPosition();
  // Back to the left end first, or the swing would begin wherever the last hide stopped it.
  p.x = kSwingFrom;
  image->transform().SetLocalPosition(p);
  m_Tween = engine().tweens().MoveX(image, this, kSwingTo, kSwingSeconds).SetLoops(-1);
}

// Each enable starts a new endless tween, so the old one has to end here.
void HintRightButton::OnDisable() { m_Tween.Kill(); }

void HintTapImage::Describe(engine::TypeInfo<HintTapImage>& t) {
  t.Setting("m_TapImage", &HintTapImage::m_TapImage);
  t.Setting("m_TapSprite", &HintTapImage::m_TapSprite);
  t.Setting("m_TapOffSprite", &HintTapImage::m_TapOffSprite);
}

void HintTapImage::SetPicture(const engine::PictureRef& picture) {
  if (m_TapImage) m_TapImage->SetSprite(picture);
}

void HintTapImage::OnEnable() {
  if (!m_TapImage) m_TapImage = gameObject().GetComponent<engine::Image>();  // the icon's own image by default
  m_Timer = 0;
  SetPicture(m_TapOffSprite);
  m_OnTap = false;
}

// The timer restarts from zero and drops any excess: with frames of 0.25 s the switch comes on the
// third, at 0.75 s. m_OnTap tells which picture is showing, false being the "off" one.
void HintTapImage::Update(float dt) {
  m_Timer += dt;
  if (m_Timer < kSwitchSeconds) return;
  SetPicture(m_OnTap ? m_TapOffSprite : m_TapSprite);
  m_Timer = 0;
  m_OnTap = !m_OnTap;
}

void AnswerJPN::OnEnable() {
  if (ApplicationController::language != Const::Language::JAPANESE) gameObject().SetActive(false);
}

}  // namespace game
