#pragma once
// Which hint the player gets: the event to set next. The order table gives the first event of
// the game's expected order that is still unset; on some screens (and while the stone door holds
// the player) a short list of that place's own steps takes precedence. 0: nothing left.
#include <array>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class HintController : public engine::Behaviour {
 public:
  static constexpr int kOrderCount = 108;

  static void Describe(engine::TypeInfo<HintController>& /*t*/) {}

  HintController();

  // The hint for the present progress and screen (0..127); called directly by the hint board.
  int GetHintNo();

  int m_HintNo = 0;
  // Event numbers in the order the game expects them; fixed here, not a setting of the content.
  std::array<int, kOrderCount> m_HintJunbanNo{};

 private:
  // The order-table step, then the priority step.
  void SetHintNo();
  // The first unset event of the priority list that applies, if any, replaces the hint.
  void SetYusenHintNo();
};

}  // namespace game
