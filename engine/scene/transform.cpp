#include "engine/scene/transform.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.hpp"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& d) {
  const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;  // fmod of a tiny negative can round up to 360
  return a;
}

glm::vec3 NormalizeEuler(const glm::vec3& d) {
  return {NormalizeAngle(d.x), NormalizeAngle(d.y), NormalizeAngle(d.z)};
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
  // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column). glm indexes [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return NormalizeEuler(glm::degrees(glm::vec3(x, y, z)));
}

void Transform::MarkLayoutDirty() { owner_.MarkLayoutDirty(); }

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::WorldMatrix() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Object* parent = owner_.parent();
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  const Object* parent = owner_.parent();
  return parent ? glm::normalize(parent->transform().rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  const Object* parent = owner_.parent();
  SetLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
