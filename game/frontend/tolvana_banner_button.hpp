#pragma once
// The maker's banner of the title and the clear screen: its picture is downloaded from the
// maker's web server once, when the banner starts, and a tap opens the maker's developer page in
// the store. The raw image on its own object stays disabled (and takes no taps) until the
// download has ended; a failed download shows the template's picture.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
struct HttpResult;
}

namespace game {

class TolvanaBannerButton : public engine::Behaviour {
 public:
  // The one size the banner picture comes in; any other counts as a failed download.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 100;

  static void Describe(engine::TypeInfo<TolvanaBannerButton>& t) {
    t.Message("OnTolvanaBannerButton", &TolvanaBannerButton::OnTolvanaBannerButton);
  }
  void Awake() override;
  void Start() override;
  void OnTolvanaBannerButton();

  engine::CRef<engine::RawImage> m_BannerImage;

 private:
  void Downloaded(const engine::HttpResult& result);
  // The template's picture after all, with the reason in the log.
  void KeepTemplate(const std::string& why);
};

}  // namespace game
