/*
 * Fills in the menu when it is created and carries out its taps. Awake writes the version and
 * chooses between the debug group and the credits button. SendAndClose passes a message to the
 * object tagged UIController and then closes the board. The closing paths meet in DestroyBoard,
 * which is also registered as a message.
 */
#include "game/frontend/menu_board.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/frontend_util.hpp"
#include "game/frontend/outside_links.hpp"

namespace game {

using App = ApplicationController;

void MenuBoard::Describe(engine::TypeInfo<MenuBoard>& t) {
  t.Setting("m_CloseImageObj", &MenuBoard::m_CloseImageObj);
  t.Setting("m_VersionText", &MenuBoard::m_VersionText);
  t.Setting("m_GrpDebugButtonObj", &MenuBoard::m_GrpDebugButtonObj);
  t.Message("OnGoTitleButton", &MenuBoard::OnGoTitleButton);
  t.Message("OnSoundButton", &MenuBoard::OnSoundButton);
  t.Message("OnHowToPlayButton", &MenuBoard::OnHowToPlayButton);
  t.Message("OnLanguageButton", &MenuBoard::OnLanguageButton);
  t.Message("OnPrivacyPolicyButton", &MenuBoard::OnPrivacyPolicyButton);
  t.Message("OnSpecialThanksButton", &MenuBoard::OnSpecialThanksButton);
  t.Message("OnCloseButton", &MenuBoard::OnCloseButton);
  t.Message("OnTestSkipButton", &MenuBoard::OnTestSkipButton);
  t.Message("DestroyBoard", &MenuBoard::DestroyBoard);
}

// Pads to three digits and puts a dot between them: 7 becomes "007" and shows as Ver.0.0.7, while
// 123 with build 45 gives "Ver.1.2.3 (45)". Negative numbers count as 0, which keeps a minus sign
// out of the digits.
std::string MenuBoard::VersionText(int versionNo, int buildNo) {
  std::string digits = std::to_string(std::max(versionNo, 0));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "Ver." + digits.substr(0, 1) + "." + digits.substr(1, 1) + "." + digits.substr(2, 1) + " (" +
         std::to_string(buildNo) + ")";
}

void MenuBoard::Awake() {
  if (engine::Text* text = m_VersionText.get()) text->SetText(VersionText(App::versionNo, App::buildNo));
  else engine().log().Error("MenuBoard on '" + gameObject().name() + "': no version text");
  frontend::Show(m_GrpDebugButtonObj, App::onDebugMode);
  engine::Ref credits;
  frontend::FindChild(&gameObject(), "SpecialThanksButton", credits, "MenuBoard");
  // The opposite condition to the debug group, so one of the two is shown at a time.
  frontend::Show(credits, !App::onDebugMode);
}

void MenuBoard::SendAndClose(const char* message) {
  // The callback keeps only the pointer, so message must outlive the tap; a string literal does.
  // It is sent before the board closes.
  TapButton(*this, m_OnButton, "PlaySystemButtonTapSound", [this, message] {
    SendToTag("UIController", message);
    DestroyBoard();
  });
}

// Leaves the menu open and does not touch m_OnButton.
void MenuBoard::OnPrivacyPolicyButton() { OpenOutsideLink(engine(), OutsideLinkKey::PrivacyPolicy); }

void MenuBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_CloseImageObj.get(), Punch{}, [this] { DestroyBoard(); });
}

void MenuBoard::OnTestSkipButton() {
  // Acts at once, without the tap sound or the flag that SendAndClose uses.
  SendToTag("UIController", "DispTestSkipBoard");
  DestroyBoard();
}

void MenuBoard::DestroyBoard() { CloseBoard(*this); }

}  // namespace game
