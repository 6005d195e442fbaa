/*
 * Ties each button to a language through its index in kButtons, which is also the value stored and
 * the index of its image. Describe registers one handler per index, each handler calls Choose with
 * its own number, and Choose applies the choice. Reordering kButtons would therefore change what a
 * button selects.
 */
#include "game/frontend/language_board.hpp"

#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/front_button.hpp"

namespace game {

using App = ApplicationController;

// The pack expands over the table, so entry 1 binds "OnJapaneseButton" to OnLanguageButton<1> and
// "m_JapaneseButtonImage" to m_ButtonImages[1].
template <std::size_t... L>
void LanguageBoard::DescribeButtons(engine::TypeInfo<LanguageBoard>& t, std::index_sequence<L...>) {
  (t.Message(std::string(kButtons[L].handler), &LanguageBoard::OnLanguageButton<static_cast<int>(L)>), ...);
  (t.Setting(std::string(kButtons[L].image), &LanguageBoard::m_ButtonImages, L), ...);
}

void LanguageBoard::Describe(engine::TypeInfo<LanguageBoard>& t) {
  DescribeButtons(t, std::make_index_sequence<kLanguageCount>{});
  t.Setting("m_CheckedSprite", &LanguageBoard::m_CheckedSprite);
  t.Setting("m_UnCheckedSprite", &LanguageBoard::m_UnCheckedSprite);
  t.Setting("m_CloseImageObj", &LanguageBoard::m_CloseImageObj);
  t.Message("OnCloseButton", &LanguageBoard::OnCloseButton);
}

void LanguageBoard::SetCheck() {
  const bool known = App::language >= 0 && App::language < static_cast<int>(kLanguageCount);
  // With twelve entries, -1 or 12 checks English; App::language itself is left as it was.
  const std::size_t checked = known ? static_cast<std::size_t>(App::language) : Const::Language::ENGLISH;
  for (std::size_t l = 0; l < kLanguageCount; ++l) {
    if (engine::Image* image = m_ButtonImages[l].get()) image->SetSprite(l == checked ? m_CheckedSprite : m_UnCheckedSprite);
  }
}

void LanguageBoard::Choose(int language) {
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  // Set before the rest because SetCheck reads it back. Choosing neither tests nor sets
  // m_OnButton, so several languages can be tried before closing.
  App::language = language;
  engine().store().SetInt(Const::PlayerPrefsKey::Language, language);
  engine().store().Save();
  SetCheck();
  world().SendToAllWithTag("TitleLocalize", "SetLocalize");
  App::LocalizeProc();
}

void LanguageBoard::OnCloseButton() {
  PressButton(*this, m_OnButton, "PlaySystemButtonTapSound", m_CloseImageObj.get(), Punch{0.5f, 0.1f},
              [this] { CloseBoard(*this); });
}

}  // namespace game
