#pragma once
// Asks before a new game replaces a saved one. OK erases the save, marks the new game as saved,
// deletes the notebook's pictures and starts play; cancel only closes the board.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class NewGameKakuninBoard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<NewGameKakuninBoard>& t) {
    t.Setting("m_CheckButtonObj", &NewGameKakuninBoard::m_CheckButtonObj);
    t.Setting("m_CloseButtonObj", &NewGameKakuninBoard::m_CloseButtonObj);
    t.Message("OnCheckButton", &NewGameKakuninBoard::OnCheckButton);
    t.Message("OnCloseButton", &NewGameKakuninBoard::OnCloseButton);
  }
  void OnCheckButton();
  void OnCloseButton();

  engine::Ref m_CheckButtonObj;
  engine::Ref m_CloseButtonObj;
  bool m_OnButton = false;
};

}  // namespace game
