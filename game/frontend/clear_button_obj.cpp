/*
 * Sends both taps through PressButton with the one m_OnButton, so a tap on either button blocks
 * the other until the guard is cleared.
 */
#include "game/frontend/clear_button_obj.hpp"

#include "engine/scene/object.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/outside_links.hpp"

namespace game {

void ClearButtonObj::OnGoTitleButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", gameObject().Find("GoTitleButton/TitleImage"), Punch{},
              [this] { SendToTag("UIController", "DispTitleFromMenu"); });
}

void ClearButtonObj::OnReviewButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", gameObject().Find("ReviewButton/ReviewImage"), Punch{},
              [this] {
                OpenOutsideLink(engine(), OutsideLinkKey::Review);
                // The clear layer stays on show after the link opens, so OnEnable cannot be relied
                // on to free the buttons.
                m_OnButton = false;
              });
}

}  // namespace game
