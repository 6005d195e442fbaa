/*
 * Turns taps into outside links looked up by key. The privacy, messaging and promotion buttons
 * open theirs directly, while the developer and share buttons go through PressButton with their
 * own m_OnButton and a common punch. Both give the flag back in the callback, so they can be
 * tapped again.
 */
#include "game/frontend/link_buttons.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/outside_links.hpp"

namespace game {

namespace {
constexpr Punch kPunch{0.5f, 0.2f};
}  // namespace

void PrivacyPolicyButton::OnPrivacyPolicyButton() { OpenOutsideLink(engine(), OutsideLinkKey::PrivacyPolicy); }

void LineButton::OnLineButton() { OpenOutsideLink(engine(), OutsideLinkKey::LineAccount); }

void MyAdsBannerButton::Describe(engine::TypeInfo<MyAdsBannerButton>& t) {
  for (std::size_t i = 0; i < kGameCount; ++i) {
    // Setting names count from 1 and the array from 0: m_OnGame1 fills index 0 and m_OnGame23
    // fills index 22.
    t.Setting("m_OnGame" + std::to_string(i + 1), &MyAdsBannerButton::m_OnGame, i);
  }
  t.Message("OnMyAdsBannerButton", &MyAdsBannerButton::OnMyAdsBannerButton);
}

void MyAdsBannerButton::OnMyAdsBannerButton() {
  for (std::size_t i = 0; i < kGameCount; ++i) {
    // The same shift back to the game's number: index 4 asks for the key of game 5. The loop does
    // not stop at the first flag set.
    if (m_OnGame[i]) OpenOutsideLink(engine(), GameStoreKey(static_cast<int>(i) + 1));
  }
}

void TolvanaButton::OnTolvanaButton() {
  PressButton(*this, m_OnButton, "PlayTapSound", gameObject().Find("Image"), kPunch, [this] {
    m_OnButton = false;
    OpenOutsideLink(engine(), OutsideLinkKey::Developer);
  });
}

void ShareButton::Describe(engine::TypeInfo<ShareButton>& t) {
  t.Setting("m_ShareImageObj", &ShareButton::m_ShareImageObj);
  t.Setting("m_ShareButtonImage", &ShareButton::m_ShareButtonImage);
  t.Setting("m_AppleShareImage", &ShareButton::m_AppleShareImage);
  t.Setting("m_GoogleShareImage", &ShareButton::m_GoogleShareImage);
  t.Message("OnShareButton", &ShareButton::OnShareButton);
}

void ShareButton::OnEnable() {
  // This platform's share icon is the Google one.
  if (m_ShareButtonImage) m_ShareButtonImage->SetSprite(m_GoogleShareImage);
  std::string why;
  // Runs at each enabling, so the picture is requested again every time the button is shown.
  engine::PicturePtr picture = engine().ui().LoadPicture(kShareImage, &why);
  if (!picture) engine().log().Error(std::string("ShareButton: picture '") + kShareImage + "': " + why);
  // A failed load is logged, and the reference still keeps the name, with a null picture.
  m_ShareImage = engine::PictureRef(kShareImage, std::move(picture));
}

void ShareButton::OnShareButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_ShareImageObj.get(), kPunch,
              [this] { m_OnButton = false; });
}

}  // namespace game
