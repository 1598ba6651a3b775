#pragma once
// Ball joints: a body pinned to another, or to the world, at a point it swings about.

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

class btPoint2PointConstraint;

namespace rl {

namespace physics_detail { class PhysicsWorld; }

// Pins its object's Rigidbody to `connectedBody` at `anchor`, leaving the two free to swing
// about that point like a ball in its socket (a ragdoll's limbs); without a connected body the
// object hangs from that point of the world. The joined pair stop colliding with each other.
class BallJoint : public Component {
 public:
  BallJoint();
  BallJoint(const BallJoint& other);   // copies connectedBody and anchor
  ~BallJoint() override;

  // Scene values
  Ref<Rigidbody> connectedBody;  // the other body; empty: a fixed point of the world
  Vector3 anchor{0, 0, 0};       // the pivot in this object's local space (scaled with it)

  bool isJoined() const;         // the constraint is in the world now

  void OnEnable() override;
  void OnDisable() override;
  // A copied ragdoll's joints hold its own bodies, not the original's.
  void RemapReferences(const CopyMap& copies) override { copies.Remap(connectedBody); }

 private:
  friend class physics_detail::PhysicsWorld;
  bool wanted_ = false;                                  // between OnEnable and OnDisable
  bool waiting_ = false;                                 // listed to join once its bodies are there
  bool toldSameBody_ = false;                            // the log has heard it is joined to its own body
  std::unique_ptr<btPoint2PointConstraint> constraint_;  // in the world while joined
  Rigidbody* body_ = nullptr;                            // while joined: this object's body
  Rigidbody* joinedTo_ = nullptr;                        // while joined: the connected body, or null for the world
  Vector3 builtAnchor_{0, 0, 0};                         // the anchor the pivots were worked out from
  std::size_t slot_ = 0;                                 // index in the world's joined or waiting list
};

}  // namespace rl
