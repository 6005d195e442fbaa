/*
 * Maintains a scene tree in which objects own their children and components. Being active or being
 * destroyed depends on the ancestors, so both answers are cached and pushed down when a flag or
 * parent changes. Layout marks travel the other way, up to the root, which the world queues if it
 * is live. The world is told of an activation change only after the subtree's flags are settled.
 */
#include "engine/scene/object.hpp"

#include "engine/scene/world.hpp"

namespace engine {

Ref::Ref(Object* object) : cell_(object ? object->cell_ : nullptr) {}

Object::Object(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this), cell_(std::make_shared<Object*>(this)) {}

// The shared cell is emptied first, so every Ref to this object already reads null while its
// children and components are torn down.
Object::~Object() {
  *cell_ = nullptr;
  // Children go first, components after, so a component's destructor still sees its object.
  children_.clear();
  components_.clear();
}

// Stopping early is sound because descendants take only these two flags from above. Hiding a child
// of a hidden parent, for instance, leaves its activity in the hierarchy false as before, and the
// walk ends there.
void Object::RefreshHierarchyFlags() {
  const bool active = active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  const bool destroying = markedDestroy_ || (parent_ != nullptr && parent_->destroyingInHierarchy_);
  if (active == activeInHierarchy_ && destroying == destroyingInHierarchy_) return;  // nor below
  activeInHierarchy_ = active;
  destroyingInHierarchy_ = destroying;
  for (auto& c : children_) c->RefreshHierarchyFlags();
}

void Object::AttachChild(std::unique_ptr<Object> child) {
  Object* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->RefreshHierarchyFlags();
  // Its marks now reach up through the new parent.
  if (raw->layoutDirty_) MarkLayoutDirty();
  else raw->MarkLayoutDirty();
}

void Object::MarkLayoutDirtyUp() {
  // The layout's own writes change nothing it has to redo.
  if (world_->layoutMarksHeld_) return;
  // Every dirty object's parent is dirty too, so the walk up ends at the first dirty one.
  for (Object* o = this; o != nullptr && !o->layoutDirty_; o = o->parent_) {
    o->layoutDirty_ = true;
    // Reached only as a root goes from clean to dirty, so repeated marks do not queue it again.
    if (o->parent_ == nullptr && o->live_) world_->layoutDirtyRoots_.push_back(o);
  }
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy_;
  active_ = active;
  RefreshHierarchyFlags();
  MarkLayoutDirty();
  if (live_ && was != activeInHierarchy_) world_->ActivationChanged(*this, activeInHierarchy_);
}

std::vector<Object*> Object::Children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

// At each level the first child of that name not yet destroyed wins, with no backtracking: for
// "A/B", if the first A has no B, a second A is not tried. An empty path gives null.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) return nullptr;
    const Object* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part && !c->gone_) {
        next = c.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
    // Must come before the trim: npos + 1 wraps to 0, so nothing would be cut off the path.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return nullptr;  // a trailing slash names nothing
  }
  return at == this ? nullptr : const_cast<Object*>(at);
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  if (gone_ || (parent && parent->gone_)) return;  // destroyed, only waiting to be freed
  // Read before the move, so that keepWorld can restore the placement held under the old parent.
  const glm::vec3 pos = transform_.position();
  const glm::quat rot = transform_.rotation();
  const bool was = activeInHierarchy_;
  auto self = world_->Unlink(this);
  if (!self) return;  // a tree still being built is placed by its builder
  world_->Link(std::move(self), parent);
  if (keepWorld) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  if (live_ && was != activeInHierarchy_) world_->ActivationChanged(*this, activeInHierarchy_);
}

void Object::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken out before the erase, which would otherwise delete this object.
      auto self = std::move(*it);
      list.erase(it);
      list.push_back(std::move(self));
      if (parent_ != nullptr) parent_->MarkLayoutDirty();  // a layout group lines them up in order
      return;
    }
  }
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

Behaviour* Object::AddComponent(const TypeDesc& type) {
  auto made = type.make();
  Behaviour* b = made.get();
  // Set before the component is listed or announced to the world. Two of these pointers lead into
  // `type`, so the description must outlive the component.
  b->object_ = this;
  b->type_ = &type;
  b->casts_ = &type.casts;
  components_.push_back(std::move(made));
  MarkLayoutDirty();
  if (live_) world_->ComponentAdded(*b);
  return b;
}

}  // namespace engine
