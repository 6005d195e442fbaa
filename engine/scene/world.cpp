#include "engine/scene/world.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"
#include "engine/scene/guard.hpp"

namespace engine {

namespace {

std::string Describe(const Behaviour& b, const char* hook) {
  return std::string(hook) + " of " + b.type().name + " on '" + b.gameObject().name() + "'";
}

void CollectTree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (std::size_t i = 0; i < o->childCount(); ++i) CollectTree(o->child(i), out);
}

std::string ObjectLabel(const Object& o) {
  std::string s = "'" + o.name() + "'";
  if (!o.tag().empty()) s += " (tag " + o.tag() + ")";
  return s;
}

}  // namespace

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
  // Objects left at the end of the run are deleted without hooks: the services the hooks
  // would reach may be gone already. Engine::~Engine runs DestroyAll first.
  for (auto& r : roots_) {
    std::vector<Object*> tree;
    CollectTree(r.get(), tree);
    for (Object* o : tree) o->live_ = false;
  }
  roots_.clear();
}

Log& World::log() const { return engine_.log(); }
Registry& World::registry() const { return engine_.registry(); }

Object* World::CreateObject(std::string name, Object* parent) {
  auto obj = std::make_unique<Object>(*this, std::move(name));
  Object* raw = obj.get();
  Link(std::move(obj), parent);
  raw->live_ = true;
  return raw;
}

std::unique_ptr<Object> World::CreateDetached(std::string name) {
  return std::make_unique<Object>(*this, std::move(name));
}

void World::Link(std::unique_ptr<Object> o, Object* parent) {
  if (parent != nullptr) {
    parent->AttachChild(std::move(o));
    return;
  }
  Object* raw = o.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(o));
  raw->RefreshHierarchyFlags();
  raw->layoutDirty_ = true;
  layoutDirtyRoots_.push_back(raw);
}

std::unique_ptr<Object> World::Unlink(Object* o) {
  Object* parent = o->parent_;
  auto& list = parent ? parent->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == o) {
      auto owned = std::move(*it);
      list.erase(it);
      o->parent_ = nullptr;
      if (parent != nullptr) parent->MarkLayoutDirty();
      return owned;
    }
  }
  return nullptr;
}

Object* World::Adopt(std::unique_ptr<Object> root, Object* parent) {
  std::vector<std::unique_ptr<Object>> roots;
  roots.push_back(std::move(root));
  return AdoptAll(std::move(roots), parent).front();
}

std::vector<Object*> World::AdoptAll(std::vector<std::unique_ptr<Object>> trees, Object* parent) {
  std::vector<Object*> raws;
  std::vector<Object*> all;
  for (auto& t : trees) {
    raws.push_back(t.get());
    CollectTree(t.get(), all);
    Link(std::move(t), parent);
  }
  std::vector<Behaviour*> added;
  for (Object* o : all) {
    o->live_ = true;
    for (auto& c : o->components_) added.push_back(c.get());
  }
  for (Behaviour* b : added) Joined(*b);
  // Every object of every tree exists before the first Awake; Awake for all before any OnEnable.
  std::vector<Ref> compOwners;
  compOwners.reserve(added.size());
  for (Behaviour* b : added) compOwners.emplace_back(&b->gameObject());
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (!compOwners[i]) continue;
    Behaviour* b = added[i];
    b->awoken_ = true;
    Guard(log(), [&] { return Describe(*b, "Awake"); }, [&] { b->Awake(); });
  }
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (!compOwners[i]) continue;
    Behaviour* b = added[i];
    if (!b->dead_ && b->enabled_ && b->gameObject().activeInHierarchy()) EnableComponent(*b);
  }
  return raws;
}

void World::Joined(Behaviour& b) {
  b.order_ = nextOrder_++;
  behaviours_.push_back(&b);
}

void World::ComponentAdded(Behaviour& b) {
  Joined(b);
  b.awoken_ = true;
  Guard(log(), [&] { return Describe(b, "Awake"); }, [&] { b.Awake(); });
  if (!b.dead_ && b.enabled_ && b.gameObject().activeInHierarchy()) EnableComponent(b);
}

void World::EnableComponent(Behaviour& b) {
  if (b.enableCalled_ || b.dead_) return;
  b.enableCalled_ = true;
  // Only enabled components can start or update; the phases look at no others.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.push_back(&b);
  }
  if (b.type().updates && !b.inUpdateList_) InsertForUpdate(b);
  Guard(log(), [&] { return Describe(b, "OnEnable"); }, [&] { b.OnEnable(); });
}

void World::DisableComponent(Behaviour& b) {
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  Guard(log(), [&] { return Describe(b, "OnDisable"); }, [&] { b.OnDisable(); });
}

void World::InsertForUpdate(Behaviour& b) {
  // Mostly new components, which go last.
  auto at = std::upper_bound(updating_.begin(), updating_.end(), b.order_,
                             [](std::uint64_t order, const Behaviour* other) { return order < other->order_; });
  const auto index = static_cast<std::size_t>(at - updating_.begin());
  updating_.insert(at, &b);
  b.inUpdateList_ = true;
  if (updatesRunning_ && index <= updateCursor_) ++updateCursor_;  // the running one moved along
}

void World::ActivationChanged(Object& o, bool nowActive) {
  // Only the part of the tree whose own flags are on changes effective activity.
  std::vector<Object*> tree;
  std::vector<Object*> stack{&o};
  while (!stack.empty()) {
    Object* at = stack.back();
    stack.pop_back();
    tree.push_back(at);
    for (std::size_t i = at->childCount(); i-- > 0;) {
      Object* child = at->child(i);
      if (child != nullptr && child->activeSelf()) stack.push_back(child);
    }
  }
  std::vector<Ref> refs(tree.begin(), tree.end());
  for (std::size_t i = 0; i < tree.size(); ++i) {
    if (!refs[i]) continue;
    const auto count = tree[i]->components_.size();
    for (std::size_t k = 0; k < count && refs[i]; ++k) {
      Behaviour& b = *tree[i]->components_[k];
      if (!b.awoken_) continue;
      if (nowActive) {
        if (b.enabled_ && tree[i]->activeInHierarchy()) EnableComponent(b);
      } else {
        DisableComponent(b);
      }
    }
  }
}

Object* World::FindWithTag(std::string_view tag) const {
  // Recursive rather than with a stack vector: this runs for most messages and must not allocate.
  struct Search {
    static Object* In(Object* o, std::string_view t) {
      if (o->gone_) return nullptr;
      if (o->tag() == t) return o;
      for (std::size_t i = 0; i < o->childCount(); ++i) {
        if (Object* f = In(o->child(i), t)) return f;
      }
      return nullptr;
    }
  };
  if (tag.empty()) return nullptr;  // an empty tag is no tag, not "the first untagged object"
  for (const auto& r : roots_) {
    if (Object* f = Search::In(r.get(), tag)) return f;
  }
  return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  if (tag.empty()) return out;
  ForEachObject([&](Object& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

Object* World::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  if (rootName.empty()) return nullptr;
  for (const auto& r : roots_) {
    if (r->gone_ || r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

void World::Destroy(Object* object) {
  if (object == nullptr || object->markedDestroy_) return;
  object->markedDestroy_ = true;
  object->RefreshHierarchyFlags();
  object->MarkLayoutDirty();  // a layout group no longer counts it
  pendingDestroy_.emplace_back(object);
}

void World::FlushDestroyed() {
  // OnDestroy hooks may destroy more; a few rounds settle any sane chain.
  for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Ref& r : batch) {
      if (Object* o = r.get()) RunDestroyHooks(o);
    }
  }
  if (!pendingDestroy_.empty()) {
    log().Error("destroy: objects still destroying each other after 16 rounds; the rest waits a frame");
  }
  if (busy_ == 0) FreeGone();
}

void World::RunDestroyHooks(Object* root) {
  // The scratch lists are taken for the call, so that a flush from inside a hook cannot clobber them.
  std::vector<Object*> tree = std::move(dyingTree_);
  std::vector<Behaviour*> comps = std::move(dyingComponents_);
  tree.clear();
  comps.clear();
  // The tree as it is now; parts destroyed earlier in this flush are left out.
  struct Collect {
    static void In(Object* o, std::vector<Object*>& out) {
      if (o->gone_) return;
      out.push_back(o);
      for (std::size_t i = 0; i < o->childCount(); ++i) In(o->child(i), out);
    }
  };
  Collect::In(root, tree);
  for (Object* o : tree) {
    for (auto& c : o->components_) comps.push_back(c.get());
  }
  for (Behaviour* b : comps) DisableComponent(*b);
  for (Behaviour* b : comps) {
    if (b->awoken_) Guard(log(), [&] { return Describe(*b, "OnDestroy"); }, [&] { b->OnDestroy(); });
  }
  for (Behaviour* b : comps) {
    b->dead_ = true;
    for (auto& hook : destroyHooks_) hook(*b);
  }
  for (Object* o : tree) {
    o->gone_ = true;
    o->live_ = false;
    *o->cell_ = nullptr;
  }
  goneRoots_.push_back(root);
  dyingTree_ = std::move(tree);
  dyingComponents_ = std::move(comps);
}

// Whatever joined a destroyed tree after its hooks ran goes with it, so that nothing the lists
// still point at is freed.
void World::Retire(Object* o) {
  if (!o->gone_) {
    o->gone_ = true;
    o->live_ = false;
    *o->cell_ = nullptr;
  }
  for (auto& c : o->components_) {
    if (c->dead_) continue;
    c->dead_ = true;
    for (auto& hook : destroyHooks_) hook(*c);
  }
  for (auto& child : o->children_) Retire(child.get());
}

void World::FreeGone() {
  if (goneRoots_.empty()) return;
  bool rootsHoldGone = false;
  for (Object* root : goneRoots_) {
    Object* parent = root->parent_;
    if (parent != nullptr && parent->gone_) continue;  // freed with its parent
    Retire(root);
    if (parent == nullptr) {
      rootsHoldGone = true;
    } else if (!parent->holdsGone_) {
      parent->holdsGone_ = true;
      goneParents_.push_back(parent);
    }
  }
  goneRoots_.clear();
  auto dead = [](const Behaviour* b) { return b->dead_; };
  std::erase_if(behaviours_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(updating_, dead);
  std::erase_if(layoutDirtyRoots_, [](const Object* o) { return o->gone_; });
  // Each list is filtered once, however many of its entries went.
  std::vector<std::unique_ptr<Object>> freed;
  auto unlinkGone = [&freed](std::vector<std::unique_ptr<Object>>& list) {
    std::size_t kept = 0;
    for (auto& entry : list) {
      if (entry->gone_) freed.push_back(std::move(entry));
      else list[kept++] = std::move(entry);
    }
    list.resize(kept);
  };
  if (rootsHoldGone) unlinkGone(roots_);
  for (Object* parent : goneParents_) {
    parent->holdsGone_ = false;
    unlinkGone(parent->children_);
    parent->MarkLayoutDirty();
  }
  goneParents_.clear();
  freed.clear();
}

void World::DestroyAll() {
  for (int round = 0; round < 16 && !roots_.empty(); ++round) {
    std::vector<Ref> refs;
    for (auto& r : roots_) refs.emplace_back(r.get());
    for (Ref& r : refs) Destroy(r.get());
    FlushDestroyed();
  }
}

SendResult World::Send(Object* target, const MessageName& name, const std::any& arg, Receiver receiver) {
  if (target == nullptr) {
    log().Error("message '" + std::string(name.text()) + "' sent to a missing object");
    return SendResult::NoReceiver;
  }
  Busy busy(*this);
  bool found = false;
  bool bad = false;
  const auto count = target->components_.size();
  // The target cannot be freed while this runs (Busy), but it may be destroyed: then it stops.
  for (std::size_t i = 0; i < count && !target->gone_; ++i) {
    Behaviour& b = *target->components_[i];
    if (b.dead_) continue;
    const MessageDesc* m = b.type().FindMessage(name);
    if (m == nullptr) continue;
    found = true;
    if (!m->call(b, arg)) {
      bad = true;
      LogBadArgument(*target, b, name, m->arg, arg);
    }
  }
  if (!found) {
    if (receiver == Receiver::Required) LogNoReceiver(*target, name);
    return SendResult::NoReceiver;
  }
  return bad ? SendResult::BadArgument : SendResult::Delivered;
}

// Out of line, so that the common path of Send stays small.
void World::LogBadArgument(const Object& target, const Behaviour& b, const MessageName& name, std::type_index takes,
                           const std::any& arg) {
  log().Error("message '" + std::string(name.text()) + "' to " + ObjectLabel(target) + ": " + b.type().name +
              " takes " + ReadableTypeName(takes) + ", not " + ReadableTypeName(arg.type()));
}

void World::LogNoReceiver(const Object& target, const MessageName& name) {
  log().Error("message '" + std::string(name.text()) + "' has no receiver on " + ObjectLabel(target));
}

SendResult World::SendToTag(std::string_view tag, const MessageName& name, const std::any& arg, Receiver receiver) {
  Object* o = FindWithTag(tag);
  if (o == nullptr) {
    throw ContentError("no object tagged '" + std::string(tag) + "' for message '" + std::string(name.text()) +
                       "'");
  }
  return Send(o, name, arg, receiver);
}

bool World::TrySendToTag(std::string_view tag, const MessageName& name, const std::any& arg, Receiver receiver) {
  Object* o = FindWithTag(tag);
  if (o == nullptr) {
    log().Error("content error: no object tagged '" + std::string(tag) + "' for message '" +
                std::string(name.text()) + "'; not delivered");
    return false;
  }
  Send(o, name, arg, receiver);
  return true;
}

int World::SendToAllWithTag(std::string_view tag, const MessageName& name, const std::any& arg, Receiver receiver) {
  const auto targets = FindAllWithTag(tag);
  std::vector<Ref> refs(targets.begin(), targets.end());
  for (Ref& r : refs) {
    if (r) Send(r.get(), name, arg, receiver);
  }
  return static_cast<int>(targets.size());
}

void World::BroadcastToChildren(Object& parent, const MessageName& name, const std::any& arg, Receiver receiver) {
  const auto kids = parent.Children();
  std::vector<Ref> refs(kids.begin(), kids.end());
  for (Ref& r : refs) {
    if (r) Send(r.get(), name, arg, receiver);
  }
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  Busy busy(*this);
  // Only components pending when the frame began; the ones made during Start wait a frame.
  auto& due = startDue_;
  auto& owners = startOwners_;
  due.clear();
  owners.clear();
  for (Behaviour* b : pendingStart_) {
    b->startQueued_ = false;
    if (b->started_ || b->dead_ || b->gameObject().destroying()) continue;  // destroyed: never starts
    // One disabled or hidden since is queued again when it is enabled again.
    if (b->enabled_ && b->gameObject().activeInHierarchy()) due.push_back(b);
  }
  pendingStart_.clear();
  std::sort(due.begin(), due.end(), [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
  for (Behaviour* b : due) owners.emplace_back(&b->gameObject());
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (!owners[i] || owners[i]->destroying()) continue;
    Behaviour* b = due[i];
    // An earlier Start may have hidden or disabled it: it then waits until shown again.
    if (b->started_ || !b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
    b->started_ = true;
    Guard(log(), [&] { return Describe(*b, "Start"); }, [&] { b->Start(); });
  }
}

void World::RunUpdates(float dt) {
  // Those disabled or hidden since the last frame leave the list; enabling puts them back.
  std::erase_if(updating_, [](Behaviour* b) {
    if (b->enableCalled_ && !b->dead_) return false;
    b->inUpdateList_ = false;
    return true;
  });
  Busy busy(*this);
  updatesRunning_ = true;
  for (updateCursor_ = 0; updateCursor_ < updating_.size(); ++updateCursor_) {
    Behaviour* b = updating_[updateCursor_];
    if (!b->started_ || !b->enabled_ || b->dead_ || !b->gameObject().activeInHierarchy()) continue;
    Guard(log(), [&] { return Describe(*b, "Update"); }, [&] { b->Update(dt); });
  }
  updatesRunning_ = false;
}

}  // namespace engine
