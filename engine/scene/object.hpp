#pragma once
// A scene object: name, tag, own active flag, parent and ordered children, transform and
// components. Objects belong to the World; game code keeps Ref handles to them.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class World;
struct TypeDesc;

class Object {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return active_; }
  // Kept up to date as the object or an ancestor is shown, hidden or moved.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  std::vector<Object*> Children() const;
  // Child by slash path below this object ("ShikakeObj/ShikakeHiroma"); hidden ones included.
  Object* Find(std::string_view path) const;
  // Moves under `parent` (null: a scene root) as its last child. With `keepWorld` the world
  // placement is kept, otherwise the local one.
  void SetParent(Object* parent, bool keepWorld = true);
  void SetAsLastSibling();
  int siblingIndex() const;
  bool IsChildOf(const Object* ancestor) const;

  // Marked for destruction at the end of this frame (itself or an ancestor).
  bool destroying() const { return destroyingInHierarchy_; }
  World& world() const { return *world_; }

  // Notes that what the UI layout reads of this object changed (a rect's placement, activity,
  // children, components, a text or picture), so that the layout runs again for the canvas it is
  // on. The engine's own setters call it; code that changes such state some other way calls it too.
  void MarkLayoutDirty() {
    if (!layoutDirty_) MarkLayoutDirtyUp();
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (T* t = c->template As<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (T* t = c->template As<T>()) out.push_back(t);
    }
    return out;
  }
  // First matching component on this object or a descendant, pre-order, hidden ones included.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& c : children_) {
      if (auto* t = c->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* AddComponent();
  Behaviour* AddComponent(const TypeDesc& type);
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

 private:
  friend class World;
  friend class Ref;
  friend class Content;
  friend class Behaviour;
  friend class UiService;

  void MarkLayoutDirtyUp();
  // Sets the flags that follow from the parent's: activity and destruction in the hierarchy.
  void RefreshHierarchyFlags();
  // Puts `child` last under this object and brings its flags in line.
  void AttachChild(std::unique_ptr<Object> child);

  World* world_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;        // in the world and past Awake
  bool markedDestroy_ = false;
  bool destroyingInHierarchy_ = false;
  bool gone_ = false;        // destroyed: hooks run, freed with its tree at the end of the flush
  bool layoutDirty_ = false; // it or a descendant changed since the last layout
  bool holdsGone_ = false;   // some of its children are destroyed and wait to be freed
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  Transform transform_;
  std::shared_ptr<Object*> cell_;
};

}  // namespace engine
