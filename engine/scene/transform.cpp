/*
 * Keeps position, rotation and scale relative to the parent and derives world-space values on
 * request by walking the owner's parent chain, so no cached matrix can go stale. World-space
 * setters convert their argument into the parent's space and end in the local setters, which also
 * stamp a new version.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace eng {

namespace {
// All transforms draw from this one counter, so a later change has a larger stamp than any earlier
// one on any object.
uint64_t nextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

void Transform::touched() { ownVersion_ = nextVersion(); }

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ownVersion_ = nextVersion();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  ownVersion_ = nextVersion();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  ownVersion_ = nextVersion();
}

uint64_t Transform::version() const {
  uint64_t v = ownVersion_;
  // Taking the maximum works because stamps are shared: with own 5, parent 9 and grandparent 7 the
  // result is 9, and moving the grandparent next stamps at least 10.
  for (GameObject* p = owner_->parent(); p; p = p->parent()) v = std::max(v, p->transform().ownVersion_);
  return v;
}

Mat4 Transform::localMatrix() const {
  // The product is T * R * S, so a point is scaled first, then rotated, then moved.
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const {
  Mat4 m = localMatrix();
  for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

Vec3 Transform::position() const {
  GameObject* p = owner_->parent();
  if (!p) return localPosition_;
  return p->transform().transformPoint(localPosition_);
}

void Transform::setPosition(const Vec3& world) {
  GameObject* p = owner_->parent();
  setLocalPosition(p ? p->transform().inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (GameObject* p = owner_->parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
  return q;
}

void Transform::setRotation(const Quat& world) {
  GameObject* p = owner_->parent();
  // World rotation is parent * local, so local is inverse(parent) * world; the order matters
  // because quaternion products do not commute.
  setLocalRotation(p ? glm::inverse(p->transform().rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = owner_->parent(); p; p = p->parent()) s *= p->transform().localScale_;
  return s;
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 dir = worldTarget - position();
  // A target this close gives no usable direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, up));
}

}  // namespace eng
