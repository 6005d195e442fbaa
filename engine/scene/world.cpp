#include "engine/scene/world.hpp"

#include <algorithm>
#include <unordered_set>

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
  o->parent_ = parent;
  if (parent) parent->children_.push_back(std::move(o));
  else roots_.push_back(std::move(o));
}

std::unique_ptr<Object> World::Unlink(Object* o) {
  auto& list = o->parent_ ? o->parent_->children_ : roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == o) {
      auto owned = std::move(*it);
      list.erase(it);
      o->parent_ = nullptr;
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
  for (Behaviour* b : added) {
    behaviours_.push_back(b);
    pendingStart_.push_back(b);
  }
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

void World::ComponentAdded(Behaviour& b) {
  behaviours_.push_back(&b);
  pendingStart_.push_back(&b);
  b.awoken_ = true;
  Guard(log(), [&] { return Describe(b, "Awake"); }, [&] { b.Awake(); });
  if (!b.dead_ && b.enabled_ && b.gameObject().activeInHierarchy()) EnableComponent(b);
}

void World::EnableComponent(Behaviour& b) {
  if (b.enableCalled_ || b.dead_) return;
  b.enableCalled_ = true;
  Guard(log(), [&] { return Describe(b, "OnEnable"); }, [&] { b.OnEnable(); });
}

void World::DisableComponent(Behaviour& b) {
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  Guard(log(), [&] { return Describe(b, "OnDisable"); }, [&] { b.OnDisable(); });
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
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

void World::Destroy(Object* object) {
  if (object == nullptr || object->markedDestroy_) return;
  object->markedDestroy_ = true;
  pendingDestroy_.emplace_back(object);
}

void World::FlushDestroyed() {
  // OnDestroy hooks may destroy more; a few rounds settle any sane chain.
  for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Ref& r : batch) {
      if (Object* o = r.get()) DestroyNow(o);
    }
  }
  if (!pendingDestroy_.empty()) {
    log().Error("destroy: objects still destroying each other after 16 rounds; the rest waits a frame");
  }
}

void World::DestroyNow(Object* root) {
  std::vector<Object*> tree;
  CollectTree(root, tree);
  std::vector<Behaviour*> comps;
  for (Object* o : tree) {
    o->markedDestroy_ = true;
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
  const std::unordered_set<Behaviour*> dying(comps.begin(), comps.end());
  std::erase_if(behaviours_, [&](Behaviour* b) { return dying.count(b) > 0; });
  std::erase_if(pendingStart_, [&](Behaviour* b) { return dying.count(b) > 0; });
  for (Object* o : tree) *o->cell_ = nullptr;
  auto owned = Unlink(root);
  owned.reset();
}

void World::DestroyAll() {
  for (int round = 0; round < 16 && !roots_.empty(); ++round) {
    std::vector<Ref> refs;
    for (auto& r : roots_) refs.emplace_back(r.get());
    for (Ref& r : refs) Destroy(r.get());
    FlushDestroyed();
  }
}

SendResult World::Send(Object* target, std::string_view name, const std::any& arg, Receiver receiver) {
  if (target == nullptr) {
    log().Error("message '" + std::string(name) + "' sent to a missing object");
    return SendResult::NoReceiver;
  }
  bool found = false;
  bool bad = false;
  Ref keep(target);
  const auto count = target->components_.size();
  for (std::size_t i = 0; i < count && keep; ++i) {
    Behaviour& b = *target->components_[i];
    if (b.dead_) continue;
    const MessageDesc* m = b.type().FindMessage(name);
    if (m == nullptr) continue;
    found = true;
    if (!m->call(b, arg)) {
      bad = true;
      log().Error("message '" + std::string(name) + "' to " + ObjectLabel(*target) + ": " + b.type().name +
                  " takes " + ReadableTypeName(m->arg) + ", not " +
                  ReadableTypeName(arg.type()));
    }
  }
  if (!found) {
    if (receiver == Receiver::Required) {
      log().Error("message '" + std::string(name) + "' has no receiver on " + ObjectLabel(*target));
    }
    return SendResult::NoReceiver;
  }
  return bad ? SendResult::BadArgument : SendResult::Delivered;
}

SendResult World::SendToTag(std::string_view tag, std::string_view name, const std::any& arg,
                            Receiver receiver) {
  Object* o = FindWithTag(tag);
  if (o == nullptr) {
    throw ContentError("no object tagged '" + std::string(tag) + "' for message '" + std::string(name) + "'");
  }
  return Send(o, name, arg, receiver);
}

bool World::TrySendToTag(std::string_view tag, std::string_view name, const std::any& arg,
                         Receiver receiver) {
  Object* o = FindWithTag(tag);
  if (o == nullptr) {
    log().Error("content error: no object tagged '" + std::string(tag) + "' for message '" +
                std::string(name) + "'; not delivered");
    return false;
  }
  Send(o, name, arg, receiver);
  return true;
}

int World::SendToAllWithTag(std::string_view tag, std::string_view name, const std::any& arg,
                            Receiver receiver) {
  const auto targets = FindAllWithTag(tag);
  std::vector<Ref> refs(targets.begin(), targets.end());
  for (Ref& r : refs) {
    if (r) Send(r.get(), name, arg, receiver);
  }
  return static_cast<int>(targets.size());
}

void World::BroadcastToChildren(Object& parent, std::string_view name, const std::any& arg,
                                Receiver receiver) {
  const auto kids = parent.Children();
  std::vector<Ref> refs(kids.begin(), kids.end());
  for (Ref& r : refs) {
    if (r) Send(r.get(), name, arg, receiver);
  }
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // Only components pending when the frame began; the ones made during Start wait a frame.
  auto& due = startDue_;
  auto& owners = startOwners_;
  due.clear();
  owners.clear();
  std::size_t kept = 0;
  for (Behaviour* b : pendingStart_) {
    if (b->gameObject().destroying()) continue;  // destroyed in its creation frame: never starts
    if (b->enabled_ && b->gameObject().activeInHierarchy()) due.push_back(b);
    else pendingStart_[kept++] = b;
  }
  pendingStart_.resize(kept);
  for (Behaviour* b : due) owners.emplace_back(&b->gameObject());
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (!owners[i] || owners[i]->destroying()) continue;
    Behaviour* b = due[i];
    // An earlier Start may have hidden or disabled it: it then waits until shown again.
    if (!b->enabled_ || !b->gameObject().activeInHierarchy()) {
      pendingStart_.push_back(b);
      continue;
    }
    b->started_ = true;
    Guard(log(), [&] { return Describe(*b, "Start"); }, [&] { b->Start(); });
  }
}

void World::RunUpdates(float dt) {
  const auto count = behaviours_.size();
  for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ || !b->enabled_ || b->dead_ || !b->gameObject().activeInHierarchy()) continue;
    Guard(log(), [&] { return Describe(*b, "Update"); }, [&] { b->Update(dt); });
  }
}

}  // namespace engine
