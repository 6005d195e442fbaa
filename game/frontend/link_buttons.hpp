#pragma once
// Buttons that open pages outside the game (from the table "Data/OutsideLinks"), and the share
// button, which shares nothing on this platform. None of them looks at another one's guard.
#include <array>
#include <cstddef>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/picture_ref.hpp"

namespace game {

// The title's privacy button: the privacy page; no sound, no guard.
class PrivacyPolicyButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PrivacyPolicyButton>& t) {
    t.Message("OnPrivacyPolicyButton", &PrivacyPolicyButton::OnPrivacyPolicyButton);
  }
  void OnPrivacyPolicyButton();
};

// The messaging-service banner: the maker's account page there; no sound, no guard.
class LineButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LineButton>& t) { t.Message("OnLineButton", &LineButton::OnLineButton); }
  void OnLineButton();
};

// The promotion banner: the store page of every game whose flag is set, in table order; no
// sound, no guard. Game N's page is the row "Game<N>".
class MyAdsBannerButton : public engine::Behaviour {
 public:
  static constexpr std::size_t kGameCount = 23;
  static void Describe(engine::TypeInfo<MyAdsBannerButton>& t);
  void OnMyAdsBannerButton();

  std::array<bool, kGameCount> m_OnGame{};  // settings m_OnGame1 .. m_OnGame23
};

// A maker button placed by screen content: guard, tap sound, a punch of its child "Image", then
// the maker's developer page.
class TolvanaButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<TolvanaButton>& t) {
    t.Message("OnTolvanaButton", &TolvanaButton::OnTolvanaButton);
  }
  void OnTolvanaButton();
  bool m_OnButton = false;
};

// Shows the share icon and keeps the share picture ready; a tap only plays its sound and
// punches the picture.
class ShareButton : public engine::Behaviour {
 public:
  static constexpr const char* kShareImage = "Share/shareImage";
  static void Describe(engine::TypeInfo<ShareButton>& t);
  void OnEnable() override;
  void OnShareButton();

  engine::Ref m_ShareImageObj;
  engine::CRef<engine::Image> m_ShareButtonImage;
  engine::PictureRef m_AppleShareImage;
  engine::PictureRef m_GoogleShareImage;
  engine::PictureRef m_ShareImage;
  bool m_OnButton = false;
};

}  // namespace game
