#pragma once
// The language board: twelve language buttons, the current one checked. A choice is saved at
// once, moves the check mark, relabels the title (every object tagged `TitleLocalize`) and
// switches the localisation service.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"  // reads CRef settings
#include "engine/ui/graphic.hpp"
#include "engine/ui/picture_ref.hpp"

namespace game {

class LanguageBoard : public engine::Behaviour {
 public:
  static constexpr std::size_t kLanguageCount = 12;
  // By language value: the button's handler and the setting of its image.
  struct Button {
    std::string_view handler;
    std::string_view image;
  };
  static constexpr std::array<Button, kLanguageCount> kButtons{{
      {"OnEnglishButton", "m_EnglishButtonImage"},
      {"OnJapaneseButton", "m_JapaneseButtonImage"},
      {"OnCSButton", "m_CSButtonImage"},
      {"OnCTButton", "m_CTButtonImage"},
      {"OnKoreanButton", "m_KoreanButtonImage"},
      {"OnSpanishButton", "m_SpanishButtonImage"},
      {"OnGermanButton", "m_GermanButtonImage"},
      {"OnFrenchButton", "m_FrenchButtonImage"},
      {"OnRussianButton", "m_RussianButtonImage"},
      {"OnItalianButton", "m_ItalianButtonImage"},
      {"OnPortugueseButton", "m_PortugueseButtonImage"},
      {"OnArabicButton", "m_ArabicButtonImage"},
  }};

  static void Describe(engine::TypeInfo<LanguageBoard>& t);

  void Start() override { SetCheck(); }
  void Choose(int language);
  void OnCloseButton();

  // Button images by language value.
  std::array<engine::CRef<engine::Image>, kLanguageCount> m_ButtonImages;
  engine::PictureRef m_CheckedSprite;
  engine::PictureRef m_UnCheckedSprite;
  engine::Ref m_CloseImageObj;
  bool m_OnButton = false;

 private:
  template <int L>
  void OnLanguageButton() {
    Choose(L);
  }
  template <std::size_t... L>
  static void DescribeButtons(engine::TypeInfo<LanguageBoard>& t, std::index_sequence<L...>);
  // The check mark on the current language; a value outside the table counts as English.
  void SetCheck();
};

}  // namespace game
