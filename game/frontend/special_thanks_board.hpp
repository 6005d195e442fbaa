#pragma once
// The credits board; its one button closes it.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SpecialThanksBoard : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<SpecialThanksBoard>& t) {
    t.Message("OnCloseButton", &SpecialThanksBoard::OnCloseButton);
  }
  void OnCloseButton();

  bool m_OnButton = false;
};

}  // namespace game
