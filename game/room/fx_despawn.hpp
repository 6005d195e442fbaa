#pragma once
// Particle effects handed out by the effect pool "Effect" that return themselves to it: when
// their particles have died, or after a set time. Each stops when the effect is despawned, so a
// check or timer of an earlier hand-out never returns the effect after it has been reused.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class FxDespawnBase : public engine::Behaviour {
 public:
  void OnDespawned() { Cancel(); }

 protected:
  void Cancel();
  // Returns the effect to the pool "Effect" (logged when the pool did not hand it out).
  void Despawn();
  engine::StepId step_ = 0;
};

// From each hand-out on, checks every 0.5 s (first after 0.5 s) whether the effect's particle
// systems, those below it included, still have living particles; when none has, despawns it.
class FX_AutoDespawn : public FxDespawnBase {
 public:
  static constexpr double kCheckInterval = 0.5;
  static void Describe(engine::TypeInfo<FX_AutoDespawn>& t);
  void OnSpawned();

 private:
  void Check();
};

// Despawns the effect m_DespawnTime seconds after each hand-out.
class FX_TimeDespawn : public FxDespawnBase {
 public:
  static void Describe(engine::TypeInfo<FX_TimeDespawn>& t);
  void OnSpawned();

  float m_DespawnTime = 1.0f;
};

}  // namespace game
