#pragma once
// One page of a hint or answer view. When the view shows it ("SetHintPage") it shows or hides
// the view's item background, sends its messages and poses drawers and doors of the room (shown
// open or closed without changing their saved state). Poses stay when the player pages on.
#include <array>
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class HintPage : public engine::Behaviour {
 public:
  static constexpr int kHikidashiCount = 8;
  static constexpr int kHirakiCount = 10;

  static void Describe(engine::TypeInfo<HintPage>& t);

  void SetHintPage();

  bool m_OnSendTag1 = false;
  std::string m_SendTag1;
  std::string m_SendMessage1;
  bool m_OnSendTag2 = false;
  std::string m_SendTag2;
  std::string m_SendMessage2;
  bool m_OnSendPass1 = false;
  std::string m_SendPass1;
  std::string m_SendMessagePass1;
  bool m_OnSendPass2 = false;
  std::string m_SendPass2;
  std::string m_SendMessagePass2;
  bool m_OnDispItemBG = false;
  std::array<bool, kHikidashiCount> m_OnHikidashiOpen{};
  std::array<bool, kHikidashiCount> m_OnHikidashiClose{};
  std::array<bool, kHirakiCount> m_OnHirakiOpen{};
  std::array<bool, kHirakiCount> m_OnHirakiClose{};

 private:
  // "page 'Page2' of 'Hint5'", for messages.
  std::string Label() const;
};

}  // namespace game
