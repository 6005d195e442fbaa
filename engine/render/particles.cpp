/*
 * Works out from time stamps when effects emit, live and end, and recycles their objects. Play
 * stores the start and the end of emission; the later questions compare the engine's clock with
 * those stamps, so nothing is counted per frame. Update destroys the object of an effect that has
 * ended, depending on its stop action and, under Auto, on whether a pool made it. EffectPool flips
 * its entries between spawned and waiting: Spawn revives a waiting instance or makes a new one,
 * Despawn clears and hides it, and both message the instance's whole tree.
 */
#include "engine/render/particles.hpp"

#include <limits>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

namespace {

// Infinity still works in comparisons and after adding a lifetime, so looping needs no case of its
// own.
constexpr double kForever = std::numeric_limits<double>::infinity();
// Frame times are sums of float steps; an end within this of the clock counts as reached.
constexpr double kSlack = 1e-6;

template <class F>
void VisitBelow(const Object& o, F& fn) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const Object* c = o.child(i);
    for (ParticleSystem* p : c->GetComponents<ParticleSystem>()) fn(*p);
    VisitBelow(*c, fn);
  }
}

// Every system on `o` and below it.
template <class F>
void VisitTree(Object& o, F& fn) {
  for (ParticleSystem* p : o.GetComponents<ParticleSystem>()) fn(*p);
  VisitBelow(o, fn);
}

void CollectTree(Object* o, std::vector<Ref>& out) {
  out.emplace_back(o);
  for (std::size_t i = 0; i < o->childCount(); ++i) CollectTree(o->child(i), out);
}

void SendToTree(World& world, Object* root, std::string_view message) {
  // Receivers may destroy or move objects, so the tree is first recorded as Refs and the dead ones
  // are skipped while sending.
  std::vector<Ref> tree;
  CollectTree(root, tree);
  for (Ref& r : tree) {
    if (r) world.Send(r.get(), message, {}, Receiver::Optional);
  }
}

}  // namespace

// Matches exactly, case included; on failure `out` keeps the value it had.
bool SettingCodec<ParticleStopAction>::Read(const Json& j, ParticleStopAction& out, ReadContext& ctx,
                                           const std::string& path) {
  static const std::pair<const char*, ParticleStopAction> kNames[] = {
      {"Auto", ParticleStopAction::Auto}, {"None", ParticleStopAction::None}, {"Destroy", ParticleStopAction::Destroy}};
  if (j.is_string()) {
    for (const auto& [name, action] : kNames) {
      if (j.get<std::string>() == name) {
        out = action;
        return true;
      }
    }
  }
  ctx.Error(path, "expected \"Auto\", \"None\" or \"Destroy\"");
  return false;
}

// ---- ParticleSystem ---------------------------------------------------------------------------

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
  t.Setting("m_Duration", &ParticleSystem::m_Duration);
  t.Setting("m_StartLifetime", &ParticleSystem::m_StartLifetime);
  t.Setting("m_Loop", &ParticleSystem::m_Loop);
  t.Setting("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake);
  t.Setting("m_StopAction", &ParticleSystem::m_StopAction);
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& fn) {
  fn(*this);
  if (withChildren) VisitBelow(gameObject(), fn);
}

void ParticleSystem::Awake() {
  if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  const double now = engine().time();
  ForTree(withChildren, [now](ParticleSystem& p) {
    p.playing_ = true;
    p.played_ = true;
    p.startTime_ = now;
    // With now = 10, a duration of 1 and a lifetime of 0.5, emission ends at 11 and AliveSelf
    // turns false at 11.5. Playing again just restamps.
    p.emitEnd_ = p.m_Loop ? kForever : now + std::max(0.0f, p.m_Duration);
  });
}

void ParticleSystem::Stop(bool withChildren) {
  const double now = engine().time();
  ForTree(withChildren, [now](ParticleSystem& p) {
    // The minimum turns a loop's infinite end into now but never moves a past end: stopping at 20
    // an emission that ended at 11 leaves 11, so old particles do not come back.
    if (p.playing_) p.emitEnd_ = std::min(p.emitEnd_, now);
  });
}

void ParticleSystem::Clear(bool withChildren) {
  // played_ stays set, so Update treats a cleared system as ended and may remove it.
  ForTree(withChildren, [](ParticleSystem& p) { p.playing_ = false; });
}

bool ParticleSystem::AliveSelf() const {
  return playing_ && engine().time() + kSlack < emitEnd_ + std::max(0.0f, m_StartLifetime);
}

bool ParticleSystem::isEmitting() const { return playing_ && engine().time() + kSlack < emitEnd_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (AliveSelf()) return true;
  if (!withChildren) return false;
  bool alive = false;
  auto check = [&alive](const ParticleSystem& p) { alive = alive || p.AliveSelf(); };
  VisitBelow(gameObject(), check);
  return alive;
}

double ParticleSystem::time() const { return playing_ ? engine().time() - startTime_ : 0.0; }

bool ParticleSystem::RemovesItself() const {
  switch (m_StopAction) {
    case ParticleStopAction::None: return false;
    case ParticleStopAction::Destroy: return true;
    case ParticleStopAction::Auto: break;
  }
  if (!m_PlayOnAwake || m_Loop) return false;
  for (const Object* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (o->GetComponent<ParticleSystem>() != nullptr) return false;  // the top system decides
  }
  return !engine().render().IsPooled(&gameObject());
}

// Child systems count too: if this one ends at 1.5 s and a child at 3 s, the object stays until 3
// s.
void ParticleSystem::Update(float /*dt*/) {
  // Only a system that has played ends; one waiting for Play stays.
  if (played_ && !IsAlive(true) && RemovesItself()) world().Destroy(&gameObject());
}

// ---- EffectPool -------------------------------------------------------------------------------

EffectPool::EffectPool(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Drops entries whose object was destroyed elsewhere. Erasing moves the entries that follow, so an
// Instance pointer from Find must not be kept across a Spawn.
void EffectPool::Prune() {
  std::erase_if(instances_, [](const Instance& i) { return !i.object; });
}

EffectPool::Instance* EffectPool::Find(const Object* object) {
  if (object == nullptr) return nullptr;
  for (auto& i : instances_) {
    if (i.object.get() == object) return &i;
  }
  return nullptr;
}

const EffectPool::Instance* EffectPool::Find(const Object* object) const {
  return const_cast<EffectPool*>(this)->Find(object);
}

bool EffectPool::IsSpawned(const Object* object) const {
  const Instance* i = Find(object);
  return i != nullptr && i->spawned;
}

bool EffectPool::Contains(const Object* object) const { return Find(object) != nullptr; }

int EffectPool::spawnedCount() const {
  int n = 0;
  for (const auto& i : instances_) n += (i.object && i.spawned) ? 1 : 0;
  return n;
}

int EffectPool::waitingCount() const {
  int n = 0;
  for (const auto& i : instances_) n += (i.object && !i.spawned) ? 1 : 0;
  return n;
}

Object* EffectPool::Spawn(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                          Object* parent) {
  Prune();
  Object* o = nullptr;
  for (auto& i : instances_) {
    if (!i.spawned && i.templateName == templateName && i.object && !i.object->destroying()) {
      // Marked before OnSpawned goes out, so a receiver that calls Spawn cannot be given this same
      // instance.
      i.spawned = true;
      o = i.object.get();
      break;
    }
  }
  if (o != nullptr) {
    // Order matters: the pose is a world pose and so depends on the parent, and the object becomes
    // active only when it is in place.
    o->SetParent(parent, false);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    o->SetActive(true);
    std::vector<ParticleSystem*> systems;
    auto collect = [&systems](ParticleSystem& p) { systems.push_back(&p); };
    VisitTree(*o, collect);
    for (ParticleSystem* p : systems) {
      if (p->playOnAwake()) p->Play(false);
    }
  } else {
    o = engine_.content().Instantiate(engine_.world(), templateName, parent);
    if (o == nullptr) {
      engine_.log().Error("pool '" + name_ + "': cannot make '" + std::string(templateName) + "'");
      return nullptr;
    }
    // From here IsPooled is true for an object of the render service's pool, so a stop action of
    // Auto leaves its removal to the pool.
    instances_.push_back(Instance{Ref(o), std::string(templateName), true});
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
  }
  // Makes the result null if a receiver destroys the instance.
  Ref keep(o);
  SendToTree(engine_.world(), o, "OnSpawned");
  return keep.get();
}

bool EffectPool::Despawn(Object* object) {
  Instance* i = Find(object);
  if (i == nullptr) {
    engine_.log().Error("pool '" + name_ + "': " + (object ? "'" + object->name() + "'" : std::string("a missing object")) +
                        " was not handed out by this pool");
    return false;
  }
  if (!i->spawned) return true;
  // Cleared before the message, so a receiver that despawns the object again gets true at once and
  // the message is not repeated.
  i->spawned = false;
  Ref keep(object);
  SendToTree(engine_.world(), object, "OnDespawned");
  if (!keep) return true;
  auto clear = [](ParticleSystem& p) { p.Clear(false); };
  VisitTree(*object, clear);
  object->SetActive(false);
  return true;
}

}  // namespace engine
