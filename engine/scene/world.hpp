#pragma once
// The scene: root objects in creation order, lookups, lifecycle, deferred destruction and
// message dispatch by name.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/registry.hpp"

namespace engine {

class Engine;
class Log;

class World {
 public:
  explicit World(Engine& engine);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Engine& engine() const { return engine_; }
  Log& log() const;
  Registry& registry() const;

  // A new, empty, live object (a scene root when `parent` is null).
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // An object outside the world, for building a tree before adopting it.
  std::unique_ptr<Object> CreateDetached(std::string name);
  // Puts a tree built apart under `parent` (null: a new root), keeping its local placement,
  // then runs Awake for every component of the tree and OnEnable for the active ones.
  Object* Adopt(std::unique_ptr<Object> root, Object* parent);
  // The same for several trees at once (a scene's roots): all are linked before any Awake.
  std::vector<Object*> AdoptAll(std::vector<std::unique_ptr<Object>> trees, Object* parent);

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // Lookups include hidden objects and follow hierarchy pre-order.
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  // "Root/Child/Grandchild" from a scene root.
  Object* Find(std::string_view path) const;
  template <class F>
  void ForEachObject(F&& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) VisitTree(roots_[i].get(), fn);
  }
  template <class F>
  static void VisitTree(Object* o, F& fn) {
    if (o->gone_) return;  // destroyed during this flush, not freed yet
    fn(*o);
    for (std::size_t i = 0; i < o->childCount(); ++i) VisitTree(o->child(i), fn);
  }

  // Deferred to the end of the frame; repeated calls are harmless.
  void Destroy(Object* object);
  // One pass over what is marked: the hooks of each marked tree in marking order, then every
  // destroyed object unlinked and freed at once.
  void FlushDestroyed();
  // Destroys every object now, running their hooks (end of the run).
  void DestroyAll();

  // Calls every component of `target` that answers `name`, in component order. A required
  // receiver without such a component is logged; an optional one is silent. Hidden objects
  // receive messages too.
  SendResult Send(Object* target, const MessageName& name, const std::any& arg = {},
                  Receiver receiver = Receiver::Required);
  // To the first object tagged `tag`; throws ContentError when no object carries the tag.
  SendResult SendToTag(std::string_view tag, const MessageName& name, const std::any& arg = {},
                       Receiver receiver = Receiver::Required);
  // As SendToTag, but a missing tag is logged and returned as false.
  bool TrySendToTag(std::string_view tag, const MessageName& name, const std::any& arg = {},
                    Receiver receiver = Receiver::Required);
  // To every object tagged `tag`, in pre-order; returns how many there were.
  int SendToAllWithTag(std::string_view tag, const MessageName& name, const std::any& arg = {},
                       Receiver receiver = Receiver::Required);
  // To each direct child of `parent`, in child order.
  void BroadcastToChildren(Object& parent, const MessageName& name, const std::any& arg = {},
                           Receiver receiver = Receiver::Optional);

  // Frame phases, run by the engine.
  void RunStarts();
  void RunUpdates(float dt);

  std::size_t behaviourCount() const { return behaviours_.size(); }
  // Called with every component just before it is deleted.
  void OnBehaviourDestroyed(std::function<void(Behaviour&)> hook) { destroyHooks_.push_back(std::move(hook)); }

  // For the UI layout: the roots below which something changed since the last call (their
  // objects stay marked until the layout clears them), and a hold on marks while it writes.
  void TakeLayoutDirtyRoots(std::vector<Object*>& out) {
    out.clear();
    out.swap(layoutDirtyRoots_);
  }
  void HoldLayoutMarks(bool hold) { layoutMarksHeld_ = hold; }

 private:
  friend class Object;
  friend class Behaviour;
  // While a message or a frame phase walks the world's lists, destroyed objects are not freed.
  class Busy {
   public:
    explicit Busy(World& w) : w_(w) { ++w_.busy_; }
    ~Busy() { --w_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    World& w_;
  };

  [[gnu::noinline, gnu::cold]] void LogBadArgument(const Object& target, const Behaviour& b, const MessageName& name, std::type_index takes,
                      const std::any& arg);
  [[gnu::noinline, gnu::cold]] void LogNoReceiver(const Object& target, const MessageName& name);
  void ComponentAdded(Behaviour& b);
  void Joined(Behaviour& b);
  void ActivationChanged(Object& o, bool nowActive);
  void EnableComponent(Behaviour& b);
  void DisableComponent(Behaviour& b);
  void InsertForUpdate(Behaviour& b);
  void RunDestroyHooks(Object* root);
  void Retire(Object* o);
  void FreeGone();
  std::unique_ptr<Object> Unlink(Object* o);
  void Link(std::unique_ptr<Object> o, Object* parent);

  Engine& engine_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Behaviour*> behaviours_;    // live components, in the order they joined
  std::uint64_t nextOrder_ = 0;
  std::vector<Behaviour*> pendingStart_;  // enabled since the last start phase, not started yet
  // Enabled components whose type updates, by join order; those disabled since are dropped at
  // the next update phase.
  std::vector<Behaviour*> updating_;
  std::size_t updateCursor_ = 0;  // the update phase's place in updating_
  bool updatesRunning_ = false;
  std::vector<Ref> pendingDestroy_;
  std::vector<Object*> goneRoots_;     // destroyed trees waiting to be freed
  std::vector<Object*> goneParents_;   // objects whose children lists hold destroyed ones
  int busy_ = 0;
  // Scratch of the frame phases, kept to avoid per-frame allocation.
  std::vector<Behaviour*> startDue_;
  std::vector<Ref> startOwners_;
  std::vector<Object*> dyingTree_;
  std::vector<Behaviour*> dyingComponents_;
  std::vector<std::function<void(Behaviour&)>> destroyHooks_;
  std::vector<Object*> layoutDirtyRoots_;
  bool layoutMarksHeld_ = false;
};

template <class T>
T* Object::AddComponent() {
  return static_cast<T*>(AddComponent(world().registry().template Of<T>()));
}

template <class T>
T* SettingCodec<CRef<T>>::FindComponent(Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace engine
