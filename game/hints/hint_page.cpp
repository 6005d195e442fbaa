/*
 * Carries out what the settings of a hint page ask for when SetHintPage arrives. The view's item
 * background is set first, then the two tag messages, the two room path messages, the drawers and
 * the doors are handled in that order. Each step has its own flag, and Label names the page in the
 * calls that send to the room.
 */
#include "game/hints/hint_page.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/hints/view_messages.hpp"

namespace game {

void HintPage::Describe(engine::TypeInfo<HintPage>& t) {
  t.Setting("m_OnSendTag1", &HintPage::m_OnSendTag1);
  t.Setting("m_SendTag1", &HintPage::m_SendTag1);
  t.Setting("m_SendMessage1", &HintPage::m_SendMessage1);
  t.Setting("m_OnSendTag2", &HintPage::m_OnSendTag2);
  t.Setting("m_SendTag2", &HintPage::m_SendTag2);
  t.Setting("m_SendMessage2", &HintPage::m_SendMessage2);
  t.Setting("m_OnSendPass1", &HintPage::m_OnSendPass1);
  t.Setting("m_SendPass1", &HintPage::m_SendPass1);
  t.Setting("m_SendMessagePass1", &HintPage::m_SendMessagePass1);
  t.Setting("m_OnSendPass2", &HintPage::m_OnSendPass2);
  t.Setting("m_SendPass2", &HintPage::m_SendPass2);
  t.Setting("m_SendMessagePass2", &HintPage::m_SendMessagePass2);
  t.Setting("m_OnDispItemBG", &HintPage::m_OnDispItemBG);
  // The names count from 1 and the arrays from 0: for k = 1 the settings of drawer 1 go to element
  // 0. SetHintPage uses the same shift, so the two must change together.
  for (int k = 1; k <= kHikidashiCount; ++k) {
    t.Setting(Numbered("m_OnHikidashi", k, "Open"), &HintPage::m_OnHikidashiOpen, k - 1);
    t.Setting(Numbered("m_OnHikidashi", k, "Close"), &HintPage::m_OnHikidashiClose, k - 1);
  }
  for (int k = 1; k <= kHirakiCount; ++k) {
    t.Setting(Numbered("m_OnHiraki", k, "Open"), &HintPage::m_OnHirakiOpen, k - 1);
    t.Setting(Numbered("m_OnHiraki", k, "Close"), &HintPage::m_OnHirakiClose, k - 1);
  }
  t.Message("SetHintPage", &HintPage::SetHintPage);
}

// A page without a parent still gets a label, with "?" for the view's name.
std::string HintPage::Label() const {
  const engine::Object* view = gameObject().parent();
  return "page '" + gameObject().name() + "' of '" + (view != nullptr ? view->name() : std::string("?")) + "'";
}

void HintPage::SetHintPage() {
  // Sent even when the flag is false, so a page without the background hides the one an earlier
  // page showed.
  if (engine::Object* view = gameObject().parent()) Send(view, "SetDispItemBG", m_OnDispItemBG);
  if (m_OnSendTag1) SendToTagged(*this, Label(), m_SendTag1, m_SendMessage1);
  if (m_OnSendTag2) SendToTagged(*this, Label(), m_SendTag2, m_SendMessage2);
  if (m_OnSendPass1) SendToRoomPath(*this, Label(), m_SendPass1, m_SendMessagePass1);
  if (m_OnSendPass2) SendToRoomPath(*this, Label(), m_SendPass2, m_SendMessagePass2);
  for (int k = 1; k <= kHikidashiCount; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // Open and close are separate flags; if both are set, close is sent last. With neither set the
    // drawer is left as it is.
    if (m_OnHikidashiOpen[i]) SendToTagged(*this, Label(), Numbered("Hikidashi", k), "OpenStateHikidashi");
    if (m_OnHikidashiClose[i]) SendToTagged(*this, Label(), Numbered("Hikidashi", k), "CloseStateHikidashi");
  }
  for (int k = 1; k <= kHirakiCount; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (m_OnHirakiOpen[i]) SendToTagged(*this, Label(), Numbered("Hiraki", k), "OpenStateHiraki");
    if (m_OnHirakiClose[i]) SendToTagged(*this, Label(), Numbered("Hiraki", k), "CloseStateHiraki");
  }
}

}  // namespace game
