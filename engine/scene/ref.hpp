#pragma once
// Weak handles to scene objects and their components. A handle reads as absent once its
// object is destroyed; game code keeps these, never raw pointers across frames.
#include <memory>

namespace engine {

class Object;

class Ref {
 public:
  Ref() = default;
  Ref(Object* object);  // NOLINT: implicit on purpose, a found object becomes a handle
  Ref(std::nullptr_t) {}

  Object* get() const { return cell_ ? *cell_ : nullptr; }
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const Object* other) const { return get() == other; }
  void reset() { cell_.reset(); }

 private:
  std::shared_ptr<Object*> cell_;
};

// A component on an object; absent with its object. Components live as long as their object.
template <class T>
class CRef {
 public:
  CRef() = default;
  CRef(std::nullptr_t) {}
  CRef(T* component);  // NOLINT: implicit on purpose

  T* get() const { return object_ ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const CRef& other) const { return get() == other.get(); }
  void reset() {
    object_.reset();
    component_ = nullptr;
  }

 private:
  Ref object_;
  T* component_ = nullptr;
};

}  // namespace engine
