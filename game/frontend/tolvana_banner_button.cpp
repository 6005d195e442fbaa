/*
 * Fetches the banner picture and shows it in place of the template's. Start disables the image and
 * begins the download; Downloaded then puts in a picture of the exact size or falls back to
 * KeepTemplate. Both ways enable the image again, and that state also tells the tap handler
 * whether the banner is ready.
 */
#include "game/frontend/tolvana_banner_button.hpp"

#include "engine/engine.hpp"
#include "engine/services/http.hpp"
#include "game/frontend/outside_links.hpp"

namespace game {

void TolvanaBannerButton::Awake() {
  m_BannerImage = gameObject().GetComponent<engine::RawImage>();
  if (!m_BannerImage) engine().log().Error("TolvanaBannerButton on '" + gameObject().name() + "': no RawImage");
}

void TolvanaBannerButton::Start() {
  engine::RawImage* image = m_BannerImage.get();
  if (image == nullptr) return;
  image->SetEnabled(false);
  const auto address = OutsideLinkAddress(engine(), OutsideLinkKey::TolvanaBanner);
  if (!address) {
    // Without an address there is nothing to wait for, so the template picture appears at once.
    image->SetEnabled(true);
    return;
  }
  // The service caps the bytes; a picture larger than the banner is refused before it is decoded.
  engine::PngLimits limits;
  limits.maxWidth = kWidth;
  limits.maxHeight = kHeight;
  // 640 x 100 allows 64000 pixels; the cast makes the product a long long.
  limits.maxPixels = static_cast<long long>(kWidth) * kHeight;
  engine().http().GetPicture(*this, *address, [this](const engine::HttpResult& r) { Downloaded(r); }, limits);
}

void TolvanaBannerButton::KeepTemplate(const std::string& why) {
  engine().log().Warning("TolvanaBanner: " + why + "; the template picture is shown");
  if (engine::RawImage* image = m_BannerImage.get()) image->SetEnabled(true);
}

void TolvanaBannerButton::Downloaded(const engine::HttpResult& r) {
  if (!r.ok() || !r.picture) {
    // A result can be ok and still hold no picture; its error may then be empty, so the log gets a
    // text of its own.
    KeepTemplate(r.error.empty() ? std::string("no picture") : r.error);
    return;
  }
  // A portal's page or a wrong file may well be a PNG too, just not the banner.
  if (r.picture->width != kWidth || r.picture->height != kHeight) {
    // The limits stop only larger pictures; one of 320 x 50 gets through them and is turned away
    // here.
    KeepTemplate("the picture is " + std::to_string(r.picture->width) + " x " + std::to_string(r.picture->height) +
                 ", not " + std::to_string(kWidth) + " x " + std::to_string(kHeight));
    return;
  }
  engine::RawImage* image = m_BannerImage.get();
  if (image == nullptr) return;
  image->SetTexture(engine::PictureRef(r.picture));
  image->SetNativeSize();
  image->SetEnabled(true);
}

void TolvanaBannerButton::OnTolvanaBannerButton() {
  const engine::RawImage* image = m_BannerImage.get();
  // The message can arrive by name while the image is still disabled, so the state is checked here
  // too.
  if (image == nullptr || !image->enabled()) return;
  OpenOutsideLink(engine(), OutsideLinkKey::Developer);
}

}  // namespace game
