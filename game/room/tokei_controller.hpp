#pragma once
// A wall clock whose two hands show the device's local time, turned about one local axis.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class TokeiController : public engine::Behaviour {
 public:
  enum class KaitenAngle { x = 0, y = 1, z = 2 };

  static void Describe(engine::TypeInfo<TokeiController>& t);

  void Awake() override;
  void Update(float dt) override;

  // Settings.
  KaitenAngle Type = KaitenAngle::x;
  bool onGyakuKaiten = false;
  engine::Ref hourObj;
  engine::Ref minuteObj;

  // Run-time state: +1, or -1 when the hands turn the other way.
  float kaiten = 1;

 private:
  int axis_ = 0;
};

}  // namespace game
