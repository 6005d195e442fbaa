#pragma once
// The in-game menu board: back to the title, the sound, how-to-play, language and credits
// boards, the privacy page, the version text and, in debug mode, the debug group in place of
// the credits button. Every button but the privacy page closes the board.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"  // reads CRef settings
#include "engine/ui/graphic.hpp"

namespace game {

class MenuBoard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<MenuBoard>& t);

  void Awake() override;

  void OnGoTitleButton() { SendAndClose("DispTitleFromMenu"); }
  void OnSoundButton() { SendAndClose("DispSoundBoard"); }
  void OnHowToPlayButton() { SendAndClose("DispHowToPlayBoard"); }
  void OnLanguageButton() { SendAndClose("DispLanguageBoard"); }
  void OnSpecialThanksButton() { SendAndClose("DispSpecialThanksBoard"); }
  void OnPrivacyPolicyButton();
  void OnCloseButton();
  void OnTestSkipButton();
  void DestroyBoard();

  // "Ver.1.2.3 (45)": the first three digits of the version (padded with zeros below 100), then
  // the build.
  static std::string VersionText(int versionNo, int buildNo);

  engine::Ref m_CloseImageObj;
  engine::CRef<engine::Text> m_VersionText;
  engine::Ref m_GrpDebugButtonObj;
  bool m_OnButton = false;

 private:
  void SendAndClose(const char* message);
};

}  // namespace game
