#pragma once
// A hotspot that goes back: to its screen, or to another one once an event is set. It acts
// under the move lock. Hidden, neither of its images is drawn or takes taps.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class BackButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<BackButton>& t);

  void OnBackButton();
  void HideButton() { ShowImages(false); }
  void UnHideButton() { ShowImages(true); }

  // Settings.
  int m_ScreenNo = 0;
  bool m_UseEvent = false;
  int m_EventNo = 0;
  int m_EventScreenNo = 0;

 private:
  void ShowImages(bool shown);
};

// Switches the image of `o` (if any) on or off: drawn and taking taps, or neither.
void SetImageOn(engine::Object* o, bool on);

}  // namespace game
