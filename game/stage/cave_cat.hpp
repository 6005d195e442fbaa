#pragma once
// The cat ornament: its pendant turns over to show the clue, and its six buttons, pressed once
// each in the right order with the clue shown, make it open its eyes. The buttons are drawn as
// one group except while the close-up is open; there each lights when pressed.
#include "engine/render/animator.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/puzzles/order_units.hpp"

namespace game {

class Q47ShikakeNekoOkimono : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeNekoOkimono";
  static constexpr int kPendantEvent = 95;
  static constexpr int kEyesEvent = 96;

  static void Describe(engine::TypeInfo<Q47ShikakeNekoOkimono>& t);

  void InitProc();
  void DispNekoButtonGrp();
  void UnDispNekoButtonGrp();
  void KaitenPendant();
  void OpenNekoEye();

  engine::CRef<engine::Animator> m_PendantAnimator;
  engine::Ref m_NekoButtonGrpObj;
  engine::Ref m_NekoButtonObj;
  engine::CRef<engine::SkinnedMeshRenderer> m_NekoMabutaRenderer;
};

namespace order_forms {
// The clue gate is the pendant, the event and the move the eyes'; the entry has six places.
inline constexpr OrderForm kNeko{.unit = {.gate = G::Int, .parts = 6, .colours = true, .buttons = 6},
                                 .slots = 6, .answerLength = 6};
}  // namespace order_forms

class Q47ShikakeNekoButtonScreen final : public OrderUnit {
 public:
  static constexpr std::size_t kPlaces = 6;
  static constexpr int kEyesScreen = 846;

  Q47ShikakeNekoButtonScreen();
  static void Describe(engine::TypeInfo<Q47ShikakeNekoButtonScreen>& t);

  void Awake() override;
  void OnDestroy() override;

  engine::Ref m_ShikakeNekoOkimonoObj;
};

}  // namespace game
