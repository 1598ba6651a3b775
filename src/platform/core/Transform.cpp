/*
 * Works out world poses on demand by walking up the parent chain, so nothing is cached and an
 * ancestor's change shows in the next read. The world setters go the other way and store the local
 * value that gives the asked pose under the current parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace rl {

Matrix4x4 Transform::localToWorldMatrix() const {
  // Applied right to left: scale, rotation, translation. Unrotated, local x 1 with scale 2 and
  // position 5 lands at 7.
  Matrix4x4 local = glm::translate(Matrix4x4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4x4(1), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition, 1)) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(world, 1)) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before parent_ changes; afterwards the same calls would answer for the new chain. Scale
  // is not kept.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_)
    if (child->gameObject().name == childName) return child;
  return nullptr;
}

}  // namespace rl
