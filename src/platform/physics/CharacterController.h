#pragma once
// The first-person capsule: an upright capsule moved by Move() with collide-and-slide.

#include "platform/physics/Collider.h"

namespace rl {

enum CollisionFlags : unsigned {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

// An upright capsule moved only by Move(): it slides along what it meets, stands on ground no
// steeper than slopeLimit and is pushed out of anything it ends up inside. Bodies bump into it
// as into a moving wall.
class CharacterController : public Collider {
 public:
  // Scene values
  float radius = 0.4f;
  float height = 1.8f;       // end to end, caps included
  float slopeLimit = 45;     // degrees: steeper ground is a wall
  float skinWidth = 0.02f;   // gap kept to what the capsule touches, metres

  // Moving
  unsigned Move(Vector3 motion);  // moves by `motion` (world metres); returns CollisionFlags
  bool isGrounded() const { return grounded_; }  // the last Move stood on walkable ground
  Vector3 velocity() const { return velocity_; }  // the last Move's motion per second of game time

  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  void ShapePose(Vector3& position, Quaternion& rotation) const override;
  ShapeValues ShapeKey() const override;

 private:
  bool grounded_ = false;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace rl
