#pragma once
// The title layer `TitleUIObj` (tagged `TitleLocalize`): lays itself out for the aspect class
// and picks its logo each time it is shown, lays out the menu row when the consent answer
// comes, and checks the messaging-service banner each time the UI hub shows the title.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/frontend/line_banner.hpp"

namespace game {

class TitleUIObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<TitleUIObj>& t);

  void Awake() override;
  void OnEnable() override;

  void SetTitlePos();
  void SetTitleMunuButton();
  void SetLocalize();
  void DispLineBanner();

  engine::Ref m_TitleObj;
  engine::Ref m_TitleButtonObj;
  engine::Ref m_TitleMenuButtonObj;
  engine::Ref m_MyAdsBannerButtonObj;
  engine::Ref m_TitleTolvanaBannerButtonObj;
  engine::Ref m_LogoImageJPNObj;
  engine::Ref m_LogoImageENGObj;
  engine::Ref m_LineTitleObj;

 private:
  LineBannerSwitch lineSwitch_;
};

}  // namespace game
