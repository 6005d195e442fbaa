#pragma once
// A spirit's speech bubble on the UI layer: small at first, enlarged and shrunk again by its two
// buttons, of which only the one that applies is shown. Another spirit's bubble takes it over
// with `Inherit`.
#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class Q47ShikakeMoriYoseiFukidashiScreen : public engine::Behaviour {
 public:
  static constexpr glm::vec2 kSmallSize{420, 420};
  static constexpr glm::vec3 kSmallPosition{-92, 180, 0};
  static constexpr glm::vec2 kLargeSize{700, 700};
  static constexpr glm::vec3 kLargePosition{0, 44, 0};

  static void Describe(engine::TypeInfo<Q47ShikakeMoriYoseiFukidashiScreen>& t);

  void Awake() override;

  void SetShukushoSize();
  void OnKakudaiButton();
  void OnShukushoButton();

  // Settings.
  engine::Ref FukidashiImageTransform;
  engine::Ref m_KakudaiButtonObj;
  engine::Ref m_ShukushoButtonObj;

  // Run-time state.
  engine::Ref FukidashiImageObj;
  bool m_OnZoom = false;

 private:
  void Place(glm::vec2 size, const glm::vec3& position);
};

}  // namespace game
