/*
 * Gates taps with a flag owned by the caller, then runs the caller's action, either after a tween
 * or at once. Neither function clears the flag, so an action that leaves its button in use must do
 * so.
 */
#include "game/frontend/front_button.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"

namespace game {

bool PressButton(engine::Behaviour& button, bool& guard, const char* sound, engine::Object* picture, Punch punch,
                 std::function<void()> act) {
  if (guard) return false;
  // Set before the punch starts, so a second tap during its 0.2 s (the default) is ignored.
  guard = true;
  if (sound != nullptr) button.SendToTag("AudioMixerController", sound);
  if (picture == nullptr) {
    button.engine().log().Error(button.type().name + " on '" + button.gameObject().name() + "': no picture to punch");
    // A missing picture costs only the animation; the button still does its work.
    act();
    return true;
  }
  button.engine()
      .tweens()
      .PunchScale(picture, &button, glm::vec3(punch.strength), punch.seconds, 1, 0.0f)
      .OnComplete(std::move(act));
  return true;
}

bool TapButton(engine::Behaviour& button, bool& guard, const char* sound, const std::function<void()>& act) {
  if (guard) return false;
  guard = true;
  if (sound != nullptr) button.SendToTag("AudioMixerController", sound);
  act();
  return true;
}

void CloseBoard(engine::Behaviour& board) { board.world().Destroy(&board.gameObject()); }

}  // namespace game
