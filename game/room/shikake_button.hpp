#pragma once
// A pressed look for gimmick buttons: the pushed object sits at (2, -2, 0) while the pointer is
// down and back at (0, 0, 0) once it is up.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ShikakeButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ShikakeButton>& t);

  void OnPointerDown();
  void OnPointerUp();

  engine::Ref m_Obj;
};

}  // namespace game
