#pragma once
// The game UI's menu button: opens the menu board, unless the move lock is set (a camera move,
// a dial turn, a scripted scene).
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class MenuButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<MenuButton>& t) { t.Message("OnMenuButton", &MenuButton::OnMenuButton); }
  void OnMenuButton();

  bool m_OnButton = false;
};

}  // namespace game
