#pragma once
// The title's own buttons. Each ignores taps while its guard `m_OnButton` is set; the four
// with a tap sound punch a picture and act when the punch completes.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

// A new game: without a saved game the old progress is erased and "SaveGameOn" written before
// the game view opens; with one, the player is asked to confirm first.
class StartButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<StartButton>& t) { t.Message("OnStartButton", &StartButton::OnStartButton); }
  void OnStartButton();
  bool m_OnButton = false;
};

class LoadGameButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LoadGameButton>& t) {
    t.Message("OnLoadGameButton", &LoadGameButton::OnLoadGameButton);
  }
  void OnLoadGameButton();
  bool m_OnButton = false;
};

class HowToPlayButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HowToPlayButton>& t) {
    t.Message("OnHowToPlayButton", &HowToPlayButton::OnHowToPlayButton);
  }
  void OnHowToPlayButton();
  bool m_OnButton = false;
};

class LanguageButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LanguageButton>& t) {
    t.Message("OnLanguageButton", &LanguageButton::OnLanguageButton);
  }
  void OnLanguageButton();
  bool m_OnButton = false;
};

// The sound switch: no tap sound, no punch; the setting is saved at once.
class MusicButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<MusicButton>& t) {
    t.Setting("m_OnImageObj", &MusicButton::m_OnImageObj);
    t.Setting("m_OffImageObj", &MusicButton::m_OffImageObj);
    t.Message("OnMusicButton", &MusicButton::OnMusicButton);
  }
  void OnEnable() override { ShowPictures(); }
  void OnMusicButton();

  engine::Ref m_OnImageObj;
  engine::Ref m_OffImageObj;
  bool m_OnButton = false;

 private:
  void ShowPictures();
};

}  // namespace game
