#pragma once
// The clear text: its Arabic version for Arabic players, the other for everyone else.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ClearObj : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ClearObj>& t) {
    t.Setting("m_TextObj", &ClearObj::m_TextObj);
    t.Setting("m_ARTextObj", &ClearObj::m_ARTextObj);
  }
  void OnEnable() override;

  engine::Ref m_TextObj;
  engine::Ref m_ARTextObj;
};

}  // namespace game
