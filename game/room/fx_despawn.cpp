/*
 * Gives a spawned effect back to the effect pool, either once its particles have died or after a
 * set time. `OnSpawned` cancels any pending step before it schedules a new one, so `step_` tracks
 * a single timer for the current use of the object.
 */
#include "game/room/fx_despawn.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/render.hpp"

namespace game {

void FxDespawnBase::Cancel() {
  if (step_ != 0) StopStep(step_);
  step_ = 0;
}

void FxDespawnBase::Despawn() {
  // Cleared first, since this runs from the scheduled step itself and there is nothing left to
  // cancel.
  step_ = 0;
  if (engine::EffectPool* pool = engine().render().pool(engine::kEffectPoolName)) pool->Despawn(&gameObject());
}

void FX_AutoDespawn::Describe(engine::TypeInfo<FX_AutoDespawn>& t) {
  t.Message("OnSpawned", &FX_AutoDespawn::OnSpawned);
  t.Message("OnDespawned", &FX_AutoDespawn::OnDespawned);
}

void FX_AutoDespawn::OnSpawned() {
  Cancel();
  step_ = After(kCheckInterval, [this] { Check(); });
}

void FX_AutoDespawn::Check() {
  const auto* particles = gameObject().GetComponentInChildren<engine::ParticleSystem>();
  // An object without a particle system is despawned at the first check.
  if (particles != nullptr && particles->IsAlive(true)) {
    step_ = After(kCheckInterval, [this] { Check(); });
    return;
  }
  Despawn();
}

void FX_TimeDespawn::Describe(engine::TypeInfo<FX_TimeDespawn>& t) {
  t.Setting("m_DespawnTime", &FX_TimeDespawn::m_DespawnTime);
  t.Message("OnSpawned", &FX_TimeDespawn::OnSpawned);
  t.Message("OnDespawned", &FX_TimeDespawn::OnDespawned);
}

void FX_TimeDespawn::OnSpawned() {
  Cancel();
  // A negative, infinite or non-number time becomes 0, while 1.5 stays 1.5.
  const double seconds = std::isfinite(m_DespawnTime) && m_DespawnTime > 0 ? m_DespawnTime : 0.0;
  step_ = After(seconds, [this] { Despawn(); });
}

}  // namespace game
