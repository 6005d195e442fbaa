#pragma once
// The small parts of hint and answer views: the four buttons (each forwards its tap to the view
// root, its parent), the swinging right arrow, the blinking tap icon, the Japanese-only marker,
// and the marker components that view content may carry.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/picture_ref.hpp"

namespace engine {
class Image;
}

namespace game {

// Sends `message` to the object's parent (the view root).
void ForwardToView(const engine::Behaviour& button, const char* message);

class HintRightButton : public engine::Behaviour {
 public:
  static constexpr float kSwingFrom = -10.0f;
  static constexpr float kSwingTo = 10.0f;
  static constexpr float kSwingSeconds = 0.5f;

  static void Describe(engine::TypeInfo<HintRightButton>& t) {
    t.Message("OnRightButton", &HintRightButton::OnRightButton);
  }
  void OnRightButton() { ForwardToView(*this, "OnRightButton"); }

  // The arrow's picture "RightImageObj/Image" swings from -10 to 10 over and over while shown.
  void OnEnable() override;
  void OnDisable() override;

  engine::Tween m_Tween;
};

class HintLeftButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HintLeftButton>& t) { t.Message("OnLeftButton", &HintLeftButton::OnLeftButton); }
  void OnLeftButton() { ForwardToView(*this, "OnLeftButton"); }
};

class HintCloseButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HintCloseButton>& t) {
    t.Message("OnCloseButton", &HintCloseButton::OnCloseButton);
  }
  void OnCloseButton() { ForwardToView(*this, "OnCloseButton"); }
};

class HintAnswerButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HintAnswerButton>& t) {
    t.Message("OnAnserButton", &HintAnswerButton::OnAnserButton);
  }
  void OnAnserButton() { ForwardToView(*this, "OnAnserButton"); }
};

// A tap icon that switches between its two pictures every 0.7 s, starting on the "off" picture
// each time it is shown.
class HintTapImage : public engine::Behaviour {
 public:
  static constexpr float kSwitchSeconds = 0.7f;

  static void Describe(engine::TypeInfo<HintTapImage>& t);

  void OnEnable() override;
  void Update(float dt) override;

  engine::CRef<engine::Image> m_TapImage;
  engine::PictureRef m_TapSprite;
  engine::PictureRef m_TapOffSprite;
  float m_Timer = 0;
  bool m_OnTap = false;

 private:
  void SetPicture(const engine::PictureRef& picture);
};

// On an object of an answer view that only makes sense in Japanese: hidden each time it is
// shown, unless the game's language is Japanese.
class AnswerJPN : public engine::Behaviour {
 public:
  void OnEnable() override;
};

// Markers without behaviour that view content may carry.
class HintPageAddObj : public engine::Behaviour {};
class SampleHintBase : public engine::Behaviour {};
class SampleAnswerBase : public engine::Behaviour {};
class SampleAnswerDial : public engine::Behaviour {};

}  // namespace game
