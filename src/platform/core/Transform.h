#pragma once
// The position, rotation and scale of a scene object, relative to its parent.

#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace rl {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local pose (relative to the parent)
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1, 1, 1};

  // World pose
  Vector3 position() const;                    // world position
  void SetPosition(Vector3 world);             // moves the object so its world position is `world`
  Quaternion rotation() const;                 // world rotation
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation); }
  Matrix4x4 localToWorldMatrix() const;

  // Directions of the object's axes in the world
  Vector3 forward() const { return rotation() * kForward; }
  Vector3 right() const { return rotation() * kRight; }
  Vector3 up() const { return rotation() * kUp; }

  // Hierarchy
  Transform* parent() const { return parent_; }
  // Re-parents the object; with keepWorldPose the object stays where it is in the world.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // a direct child by name

 private:
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace rl
