/*
 * Turns taps on the title's buttons into messages for the UI hub, sent once the press has run its
 * course. The buttons that only send a message share PressAndSend, while the start button first
 * looks at the saved-game state. The sound switch works at once and sends to the audio hub
 * instead.
 */
#include "game/frontend/title_buttons.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Key = Const::PlayerPrefsKey;

constexpr Punch kButtonPunch{0.2f, 0.2f};  // the start and continue buttons themselves
constexpr Punch kImagePunch{0.5f, 0.2f};   // the "Image" child of the menu row's buttons

void SaveInt(engine::Engine& engine, std::string_view key, int value) {
  engine.store().SetInt(key, value);
  engine.store().Save();
}

// The tap sound and the punch, then `message` to the UI hub; the guard clears after it.
void PressAndSend(engine::Behaviour& button, bool& guard, engine::Object* picture, Punch punch, const char* message) {
  // The callback holds references to the button and its guard, so both must still exist when it
  // runs; callers pass a member as the guard and a literal as the message.
  PressButton(button, guard, "PlayTapSound", picture, punch, [&button, &guard, message] {
    button.SendToTag("UIController", message);
    guard = false;
  });
}

}  // namespace

void StartButton::OnStartButton() {
  PressButton(*this, m_OnButton, "PlayTapSound", &gameObject(), kButtonPunch, [this] {
    // Cleared first, so the button can be tapped again if the player turns down the new game.
    m_OnButton = false;
    if (App::saveGameOn == Const::SaveGame::DATA_NASHI) {
      // The erasing comes before the message, so the new game does not start on old progress.
      frontend::EraseAndMarkNewGame(*this);
      SendToTag("UIController", "StartNewGame");
    } else {
      SendToTag("UIController", "DispNewGameKakuninBoard");
    }
  });
}

void LoadGameButton::OnLoadGameButton() {
  PressAndSend(*this, m_OnButton, &gameObject(), kButtonPunch, "StartLoadGame");
}

void HowToPlayButton::OnHowToPlayButton() {
  PressAndSend(*this, m_OnButton, gameObject().Find("Image"), kImagePunch, "DispHowToPlayBoard");
}

void LanguageButton::OnLanguageButton() {
  PressAndSend(*this, m_OnButton, gameObject().Find("Image"), kImagePunch, "DispLanguageBoard");
}

void MusicButton::ShowPictures() {
  const bool on = App::soundOn == Const::Sound::SOUND_ON;
  frontend::Show(m_OnImageObj, on);
  frontend::Show(m_OffImageObj, !on);
}

void MusicButton::OnMusicButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  if (App::soundOn == Const::Sound::SOUND_ON) {
    App::soundOn = Const::Sound::SOUND_OFF;
    SendToTag("AudioMixerController", "MuteSoundVolume");
  } else {
    App::soundOn = Const::Sound::SOUND_ON;
    SendToTag("AudioMixerController", "UnmuteSoundVolume");
  }
  // The pictures and the saved value are both taken from the flag, so it has to be switched before
  // these two calls.
  ShowPictures();
  SaveInt(engine(), Key::SoundOn, App::soundOn);
  m_OnButton = false;
}

}  // namespace game
