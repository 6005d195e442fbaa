#pragma once
// The clear screen's two buttons, under one guard: back to the title (the guard stays set until
// the clear layer is shown again) and the review page of the game.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ClearButtonObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ClearButtonObj>& t) {
    t.Message("OnGoTitleButton", &ClearButtonObj::OnGoTitleButton);
    t.Message("OnReviewButton", &ClearButtonObj::OnReviewButton);
  }
  void OnEnable() override { m_OnButton = false; }
  void OnGoTitleButton();
  void OnReviewButton();

  bool m_OnButton = false;
};

}  // namespace game
