// Ball joints: the constraint each joint puts into the world once both its bodies are there.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace rl {

using namespace physics_detail;

namespace physics_detail {

// Joints are built at the step, not at every flush: code that places a ragdoll's bones one by
// one (and reads a body's velocity on the way) has them joined in the pose it ends with.

// Lists an enabled joint to join at the next step (or isJoined).
void PhysicsWorld::Wait(BallJoint& joint) {
  if (!joint.wanted_ || joint.waiting_ || joint.constraint_) return;
  joint.waiting_ = true;
  joint.slot_ = waitingJoints_.size();
  waitingJoints_.push_back(&joint);
}

void PhysicsWorld::StopWaiting(BallJoint& joint) {
  if (!joint.waiting_) return;
  joint.waiting_ = false;
  Unlist(waitingJoints_, joint);
}

// Takes the constraint out of the world; the bodies it held are woken, so none sleeps in the air.
void PhysicsWorld::Unjoin(BallJoint& joint) {
  if (!joint.constraint_) return;
  world_.removeConstraint(joint.constraint_.get());
  joint.constraint_.reset();
  for (Rigidbody* rb : {joint.body_, joint.joinedTo_}) {
    if (!rb) continue;
    std::erase(rb->joints_, &joint);
    rb->body_->activate(true);
  }
  joint.body_ = joint.joinedTo_ = nullptr;
  Unlist(joinedJoints_, joint);
}

// Builds a waiting joint's constraint if its bodies are in the world; false while one is missing.
bool PhysicsWorld::Join(BallJoint& joint) {
  Rigidbody* own = nullptr;
  for (Rigidbody* r : joint.gameObject().GetComponents<Rigidbody>())
    if (r->body_) own = r;  // Refresh gives at most one of them a body
  Rigidbody* other = joint.connectedBody.get();
  if (!own || (other && !other->body_) || (!other && joint.connectedBody.gone())) return false;
  if (other == own) {
    if (!joint.toldSameBody_)
      Log("BallJoint on '" + joint.gameObject().name + "': connectedBody is its own Rigidbody; it holds nothing");
    joint.toldSameBody_ = true;
    return false;
  }
  // The pivot is worked out from the transforms, which the step hands the bodies before it runs.
  const Vector3 pivot = Vector3(joint.transform().localToWorldMatrix() * Vector4(joint.anchor, 1));
  auto inFrameOf = [&pivot](const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return ToBt(glm::inverse(t.rotation()) * (pivot - t.position()));
  };
  std::unique_ptr<btPoint2PointConstraint> constraint;
  if (other) {
    constraint = std::make_unique<btPoint2PointConstraint>(*own->body_, *other->body_, inFrameOf(*own),
                                                           inFrameOf(*other));
  } else {
    constraint = std::make_unique<btPoint2PointConstraint>(*own->body_, inFrameOf(*own));
    constraint->setPivotB(ToBt(pivot));  // Bullet would take the body's pose as of the last step
  }
  world_.addConstraint(constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
  for (Rigidbody* rb : {own, other}) {
    if (!rb) continue;
    rb->joints_.push_back(&joint);
    rb->body_->activate(true);
  }
  joint.constraint_ = std::move(constraint);
  joint.body_ = own;
  joint.joinedTo_ = other;
  joint.builtAnchor_ = joint.anchor;
  return true;
}

// A joined joint whose connected body or anchor was changed is built again from the new values;
// a waiting one joins if it can.
void PhysicsWorld::Review(BallJoint& joint) {
  if (joint.constraint_ && (joint.connectedBody.get() != joint.joinedTo_ || joint.anchor != joint.builtAnchor_)) {
    Unjoin(joint);
    Wait(joint);
  }
  if (!joint.waiting_ || !Join(joint)) return;
  StopWaiting(joint);
  joint.slot_ = joinedJoints_.size();
  joinedJoints_.push_back(&joint);
}

// Once a step, after the bodies have their poses: joints are few (a ragdoll's dozen), so each is
// looked at. Backwards, as one that moves between the lists is swapped out for one already seen.
void PhysicsWorld::ReviewJoints() {
  for (std::size_t i = joinedJoints_.size(); i-- > 0;) Review(*joinedJoints_[i]);
  for (std::size_t i = waitingJoints_.size(); i-- > 0;) Review(*waitingJoints_[i]);
}

}  // namespace physics_detail

// ---- the component ----

BallJoint::BallJoint() = default;

BallJoint::BallJoint(const BallJoint& other)
    : Component(other), connectedBody(other.connectedBody), anchor(other.anchor) {}

BallJoint::~BallJoint() {
  // Torn down without OnDisable (the world's end): leave Bullet without a dangling constraint.
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Unjoin(*this);
  physics.StopWaiting(*this);
}

void BallJoint::OnEnable() {
  wanted_ = true;
  PhysicsWorld::Get().Wait(*this);
}

void BallJoint::OnDisable() {
  wanted_ = false;
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Unjoin(*this);
  physics.StopWaiting(*this);
}

bool BallJoint::isJoined() const {
  // Brought up to date now, as a body is by its reads (a component is never a const object).
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Flush();
  physics.Review(const_cast<BallJoint&>(*this));
  return constraint_ != nullptr;
}

}  // namespace rl
