#pragma once
// The clear layer `ClearUIObj`: laid out for the aspect class each time the clear screen is
// shown, with the messaging-service banner, which pushes the clear buttons up when it shows.
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/frontend/line_banner.hpp"

namespace game {

class ClearUIObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ClearUIObj>& t) {
    t.Message("SetInitClearScreen", &ClearUIObj::SetInitClearScreen);
  }

  void Awake() override;
  void SetInitClearScreen();

  engine::Ref m_ClearMyAdsBannerButtonObj;
  engine::Ref m_ClearButtonObj;
  engine::Ref m_TolvanaBannerButtonObj;
  engine::Ref m_LineBannerObj;

 private:
  struct Placed {
    engine::Ref* object;
    glm::vec3 templatePosition{0.0f};
  };
  Placed placed_[4] = {{&m_ClearMyAdsBannerButtonObj}, {&m_ClearButtonObj}, {&m_TolvanaBannerButtonObj},
                       {&m_LineBannerObj}};
  bool templateRead_ = false;
  LineBannerSwitch lineSwitch_;
};

}  // namespace game
