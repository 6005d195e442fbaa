#pragma once
// The title's start group: the start button alone without a saved game, else the continue
// button and the toggle between the two.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class TitleButtonObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<TitleButtonObj>& t) { t.Message("OnMoveButton", &TitleButtonObj::OnMoveButton); }

  void Awake() override;
  void OnEnable() override;
  void OnMoveButton();

  engine::Ref m_StartButtonObj;
  engine::Ref m_LoadButtonObj;
  engine::Ref m_MoveButtonObj;
};

}  // namespace game
