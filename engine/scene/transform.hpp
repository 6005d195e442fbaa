#pragma once
// Object placement: local position, rotation (a quaternion) and scale relative to the parent.
// Euler angles are degrees applied z first, then x, then y (R = Ry * Rx * Rz); read back they
// lie in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);
// Folds every angle into [0, 360).
glm::vec3 NormalizeEuler(const glm::vec3& degrees);
float NormalizeAngle(float degrees);

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Changed();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& e) {
    localRotation_ = QuatFromEuler(e);
    Changed();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Changed();
  }
  // The UI layout reads this placement (the object has a rect transform): from now on every
  // change of it marks the object's layout dirty (Object::MarkLayoutDirty).
  void SetReadByLayout() { readByLayout_ = true; }

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const glm::vec3& e) { SetRotation(QuatFromEuler(e)); }

  // Turns by Euler angles about the object's own axes.
  void RotateBy(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * QuatFromEuler(degrees)); }
  // Turns about a world axis through a world point.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

 private:
  void Changed() {
    if (readByLayout_) MarkLayoutDirty();
  }
  void MarkLayoutDirty();

  Object& owner_;
  bool readByLayout_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
