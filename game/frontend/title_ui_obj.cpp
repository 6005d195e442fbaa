/*
 * Places the parts of the title for tall or other screens and shows the ones that fit the language
 * and the consent state. Awake fills the references that the other methods use, and OnEnable then
 * sets positions, menu row and logo. The menu row, logo and line banner can also be refreshed
 * alone by message.
 */
#include "game/frontend/title_ui_obj.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using frontend::Place;
using frontend::Show;

}  // namespace

void TitleUIObj::Describe(engine::TypeInfo<TitleUIObj>& t) {
  t.Message("DispLineBanner", &TitleUIObj::DispLineBanner);
  t.Message("SetTitleMunuButton", &TitleUIObj::SetTitleMunuButton);
  t.Message("SetLocalize", &TitleUIObj::SetLocalize);
}

void TitleUIObj::Awake() {
  // Each row ties a reference field to its path below this object, so one loop fills them all; a
  // new child needs only a field and a row.
  const struct {
    engine::Ref* field;
    const char* path;
  } children[] = {
      {&m_TitleObj, "TitleUIDynamicCanvas/Title"},
      {&m_TitleButtonObj, "TitleUIDynamicCanvas/TitleButtonObj"},
      {&m_TitleMenuButtonObj, "TitleUIDynamicCanvas/TitleMenuButtonObj"},
      {&m_MyAdsBannerButtonObj, "TitleUIStaticCanvas/MyAdsBannerButton"},
      {&m_TitleTolvanaBannerButtonObj, "TitleUIStaticCanvas/TolvanaBannerButton"},
      {&m_LogoImageJPNObj, "TitleUIDynamicCanvas/Title/LogoImageJPN"},
      {&m_LogoImageENGObj, "TitleUIDynamicCanvas/Title/LogoImageENG"},
      {&m_LineTitleObj, "TitleUIStaticCanvas/LineObj"},
  };
  for (const auto& c : children) frontend::FindChild(&gameObject(), c.path, *c.field, "TitleUIObj");
}

void TitleUIObj::OnEnable() {
  SetTitlePos();
  SetLocalize();
}

void TitleUIObj::SetTitlePos() {
  // 1:2 screens take the 9:19 layout.
  const bool tall = App::onAspect919 || App::onAspect12;
  Place(m_TitleObj, tall ? glm::vec3(0, 5, 0) : glm::vec3(0, 0, 0));
  Place(m_TitleButtonObj, {0, tall ? -250 : -180, 0});
  Place(m_TitleMenuButtonObj, {0, tall ? -350 : -290, 0});
  Place(m_MyAdsBannerButtonObj, {0, tall ? 470 : 420, 0});
  Place(m_TitleTolvanaBannerButtonObj, {0, tall ? -500 : -420, 0});
  Place(m_LogoImageJPNObj, {0, 100, 0});
  Place(m_LogoImageENGObj, {0, 100, 0});
  // On other screens the line banner keeps the position it already has.
  if (tall) Place(m_LineTitleObj, {193, 371, 0});
  SetTitleMunuButton();
}

void TitleUIObj::SetTitleMunuButton() {
  engine::Object* row = m_TitleMenuButtonObj.get();
  if (row == nullptr) return;
  // With the consent button four in a row; without it three, spread wider.
  const bool consent = App::onDispConsentForm;
  // The x positions: with consent the row runs -225, -75, 75, 225 in steps of 150; without it
  // -200, 0, 200 in steps of 200.
  const struct {
    const char* name;
    float withConsent;
    float without;
  } buttons[] = {{"LanguageButton", -225, -200}, {"HowToPlayButton", -75, 0}, {"PrivacyPolicyButton", 75, 200}};
  for (const auto& b : buttons) {
    engine::Ref button;
    frontend::FindChild(row, b.name, button, "TitleUIObj");
    Place(button, {consent ? b.withConsent : b.without, 0, 0});
  }
  engine::Ref consentButton;
  frontend::FindChild(row, "GDPRConsentFormButton", consentButton, "TitleUIObj");
  // Placed only when shown, as the three-button row has no position for it.
  if (consent) Place(consentButton, {225, 0, 0});
  Show(consentButton, consent);
}

void TitleUIObj::SetLocalize() {
  // Any language other than Japanese gets the English logo.
  const bool japanese = App::language == Const::Language::JAPANESE;
  Show(m_LogoImageJPNObj, japanese);
  Show(m_LogoImageENGObj, !japanese);
}

void TitleUIObj::DispLineBanner() {
  // Hidden before the check, so a banner from an earlier showing does not stay if the language has
  // none or the callback does not come.
  Show(m_LineTitleObj, false);
  if (!HasLineBanner(engine().device().systemLanguage)) return;
  lineSwitch_.Check(*this, [this] {
    // Looked up again here because the callback may run later, when the object could be gone.
    engine::Object* line = m_LineTitleObj.get();
    if (line == nullptr) return;
    line->SetActive(true);
    const engine::SystemLanguage language = engine().device().systemLanguage;
    const char* shown = IsChineseLanguage(language)                     ? "ImageCH"
                        : language == engine::SystemLanguage::Korean ? "ImageKR"
                                                                      : "ImageJPN";
    // Each picture is hidden and only the match shown again, so one language picture is left:
    // Korean ends with "ImageKR" alone, and a language neither Chinese nor Korean with "ImageJPN".
    for (const char* name : {"ImageJPN", "ImageKR", "ImageCH"}) {
      engine::Ref picture;
      frontend::FindChild(line, name, picture, "TitleUIObj");
      Show(picture, false);
      if (std::string_view(name) == shown) Show(picture, true);
    }
  });
}

}  // namespace game
