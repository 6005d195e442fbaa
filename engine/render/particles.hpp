#pragma once
// Particle systems (timing only: nothing is simulated) and the effect pool.
//
// A system emits for m_Duration seconds from Play (for ever with m_Loop), and each particle lives
// m_StartLifetime seconds, so it is alive until duration + lifetime after Play. Stop ends the
// emission; the particles already out live their lifetime.
//
// Self-removal: an effect that plays by itself and ends goes away. With m_StopAction "Auto" (the
// default), a system removes its object once it and its child systems are no longer alive when it
// plays on awake, does not loop, has no system above it and was not handed out by a pool (the
// pool's effects are despawned instead). "Destroy" always removes, "None" never does.
//
//   {"type": "ParticleSystem", "m_Duration": 1, "m_StartLifetime": 0.5, "m_Loop": false,
//    "m_PlayOnAwake": true, "m_StopAction": "Auto"}
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/settings.hpp"

namespace engine {

class Engine;
template <class T>
class TypeInfo;

enum class ParticleStopAction { Auto, None, Destroy };

template <>
struct SettingCodec<ParticleStopAction> {
  static bool Read(const Json& j, ParticleStopAction& out, ReadContext& ctx, const std::string& path);
};

class ParticleSystem : public Behaviour {
 public:
  static void Describe(TypeInfo<ParticleSystem>& t);

  void Awake() override;
  void Update(float dt) override;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Stops and removes every particle at once.
  void Clear(bool withChildren = true);
  // Emitting or with particles alive; `withChildren` includes the systems below this object.
  bool IsAlive(bool withChildren = true) const;
  bool isEmitting() const;
  // Seconds since Play (0 when never played).
  double time() const;

  float duration() const { return m_Duration; }
  bool loop() const { return m_Loop; }
  bool playOnAwake() const { return m_PlayOnAwake; }

 private:
  bool AliveSelf() const;
  bool RemovesItself() const;
  template <class F>
  void ForTree(bool withChildren, F&& fn);

  float m_Duration = 1.0f;
  float m_StartLifetime = 0.0f;
  bool m_Loop = false;
  bool m_PlayOnAwake = true;
  ParticleStopAction m_StopAction = ParticleStopAction::Auto;

  bool playing_ = false;
  bool played_ = false;
  double startTime_ = 0;
  double emitEnd_ = 0;  // when emission stops (infinite while looping)
};

// A pool of reusable effect instances made from templates. Despawned instances are hidden and
// handed out again by Spawn. Spawn sends "OnSpawned" and Despawn "OnDespawned" (no argument,
// optional receivers) to the instance and every object below it.
class EffectPool {
 public:
  EffectPool(Engine& engine, std::string name);

  const std::string& name() const { return name_; }
  // An instance of the template at a world pose, under `parent` (null: a scene root), reusing a
  // despawned one when there is one; null (logged) when the template cannot be made.
  Object* Spawn(std::string_view templateName, const glm::vec3& position,
                const glm::quat& rotation = glm::quat(1, 0, 0, 0), Object* parent = nullptr);
  // Returns a spawned instance to the pool. False (logged) for an object this pool did not hand
  // out; despawning twice is harmless.
  bool Despawn(Object* object);
  bool IsSpawned(const Object* object) const;
  bool Contains(const Object* object) const;
  int spawnedCount() const;
  int waitingCount() const;

 private:
  struct Instance {
    Ref object;
    std::string templateName;
    bool spawned = false;
  };
  Instance* Find(const Object* object);
  const Instance* Find(const Object* object) const;
  void Prune();

  Engine& engine_;
  std::string name_;
  std::vector<Instance> instances_;
};

}  // namespace engine
