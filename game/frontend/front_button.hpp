#pragma once
// The front end's button rule: a tap while the button's guard is set does nothing; otherwise
// the guard is set, the tap sound goes to the object tagged `AudioMixerController`, a picture
// is punched (a scale pulse with one vibration and elasticity 0), and the button acts when the
// punch completes. Clearing the guard is the action's business.
#include <functional>

namespace engine {
class Behaviour;
class Object;
}

namespace game {

struct Punch {
  float strength = 0.5f;
  float seconds = 0.2f;
};

// False when the tap was ignored. Without a picture to punch (logged) it acts at once.
bool PressButton(engine::Behaviour& button, bool& guard, const char* sound, engine::Object* picture, Punch punch,
                 std::function<void()> act);
// The same rule for a button without a punch: it acts at once.
bool TapButton(engine::Behaviour& button, bool& guard, const char* sound, const std::function<void()>& act);

// The board's own object goes at the end of the frame.
void CloseBoard(engine::Behaviour& board);

}  // namespace game
