#pragma once
// The game UI layer `GameUIObj`: places the menu row, the move buttons and the item bar for the
// aspect class each time the game view is shown.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class GameUIObj : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;

  engine::Ref m_MenuObj;
  engine::Ref m_MoveButtonObj;
  engine::Ref m_ItemObj;
  engine::Ref m_MenuButtonObj;
  engine::Ref m_HintButtonObj;
};

}  // namespace game
