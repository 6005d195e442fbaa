#pragma once
// The cave's cracked floor over a pit, and the lever that lowers an iron lid over it. Walking
// onto the floor makes it give way: the pieces fall (the first time only), the view goes to
// black with the failure picture on the fade layer and play resumes at the cave's start. The
// lever, pulled with its item selected, closes the pit for good.
#include <array>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/coroutine.hpp"

namespace game {

class Q47ShikakeDokutsuHibi : public engine::Behaviour {
 public:
  static constexpr const char* kPath = "ShikakeDokutsuHibi";  // below "ShikakeObj"
  static constexpr const char* kLeverPath = "q47_dokutsu_lever";
  static constexpr float CONST_DOWN_HIBI_FUTA_POSY = 3.52f;
  static constexpr int kBrokenEvent = 122;
  static constexpr int kCoveredEvent = 123;

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuHibi>& t);

  void Awake() override;

  void InitProc();
  void OtiruOtoshiAna();
  void OriruHibiFuta();
  void SetPosHibiFuta(float posY);
  void CoMoveScreen(int screenNo);

  // Settings.
  std::array<engine::Ref, 4> m_HibiObj;
  engine::Ref m_HibiFutaObj;
  engine::Ref m_LeverObj;

  // Run-time state.
  std::array<float, 4> m_HibiPosYBK{};
  float m_HibiFutaPosYBK = 0.0f;
  bool m_Falling = false;  // a fall runs: a second one is not started over it

 private:
  engine::Co Fall();
};

// The lever's close-up: one pull, which uses up its item and hands over to the lid's scene.
class Q47ShikakeDokutsuLeverScreen : public engine::Behaviour {
 public:
  static constexpr int kLeverItem = 28;

  static void Describe(engine::TypeInfo<Q47ShikakeDokutsuLeverScreen>& t);

  void OnLeverButton();

  bool m_OnButton = false;
};

}  // namespace game
