// Rigid bodies: their settings, motion and forces, read from and written to their Bullet body.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace rl {

using namespace physics_detail;

// Settings live in the component's own fields, while the Bullet body that carries them is built
// and dropped by PhysicsWorld. Enabling, disabling, mass and kinematic changes only mark the
// object dirty, and the next flush rebuilds. Gravity use, drag and frozen rotation go straight
// into an existing body through ApplySettings. Motion and force calls fetch the body through
// Body(), which flushes first; velocities set without a dynamic body wait in the pending fields
// until EnsureBody consumes them.
Rigidbody::Rigidbody() = default;

// Copies settings only: the body, its shapes and joints stay with the original, and the copy joins
// the world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_(other.freezeRotation_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_) {}

Rigidbody::~Rigidbody() {
  // The world lists bodies by raw pointer, so this one must leave before its memory goes.
  if (body_) PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  wanted_ = true;
  PhysicsWorld::Get().MarkDirty(gameObject());
}

void Rigidbody::OnDisable() {
  wanted_ = false;
  PhysicsWorld::Get().MarkDirty(gameObject());
}

// A flush may replace the body, so don't keep the pointer across calls. Null while disabled, or
// when an earlier enabled Rigidbody on the object took the place.
btRigidBody* Rigidbody::Body() const {
  PhysicsWorld::Get().Flush();
  return body_.get();
}

void Rigidbody::ApplySettings() {
  if (!body_) return;
  // The body ignores the world's gravity, so this copy is all it feels; Physics::SetGravity
  // refreshes it through SetUseGravity.
  body_->setGravity(useGravity_ && !kinematic_ ? PhysicsWorld::Get().bt().getGravity() : btVector3(0, 0, 0));
  // Bullet damping is the share of speed lost per second: 0.5 leaves half after one second.
  body_->setDamping(std::clamp(drag_, 0.0f, 1.0f), std::clamp(angularDrag_, 0.0f, 1.0f));
  body_->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
  // A zero angular factor blocks new spin but keeps the present one.
  if (freezeRotation_) body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->activate(true);
}

void Rigidbody::SetMass(float kilograms) {
  // Bullet treats zero mass as immovable, so SetMass(0) stores 0.0001.
  mass_ = std::max(kilograms, 0.0001f);
  if (wanted_) PhysicsWorld::Get().MarkDirty(gameObject());
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (wanted_) PhysicsWorld::Get().MarkDirty(gameObject());
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  ApplySettings();
}

void Rigidbody::SetDrag(float perSecond) {
  drag_ = perSecond;
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = perSecond;
  ApplySettings();
}

Vector3 Rigidbody::velocity() const {
  const btRigidBody* body = Body();
  return body ? FromBt(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond) {
  if (btRigidBody* body = Body(); body && !kinematic_) {
    body->setLinearVelocity(ToBt(metresPerSecond));
    body->activate(true);
  } else {
    pendingVelocity_ = metresPerSecond;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = Body();
  return body ? FromBt(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
  if (freezeRotation_) return;
  if (btRigidBody* body = Body(); body && !kinematic_) {
    body->setAngularVelocity(ToBt(radiansPerSecond));
    body->activate(true);
  } else {
    pendingAngularVelocity_ = radiansPerSecond;
  }
}

// Flushing doesn't sync poses: a transform moved by hand shows here only after SyncTransforms.
Vector3 Rigidbody::position() const {
  const btRigidBody* body = Body();
  return body ? FromBt(body->getWorldTransform().getOrigin()) : transform().position();
}

bool Rigidbody::isSleeping() const {
  const btRigidBody* body = Body();
  return body && !body->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Body()) body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* body = Body();
  if (!body || kinematic_) return;
  body->activate(true);
  // Forces act over the next step, impulses at once. With mass 2, an Acceleration of 3 becomes a
  // force of 6.
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + ToBt(force)); break;
  }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btRigidBody* body = Body();
  if (!body || kinematic_) return;
  body->activate(true);
  const btVector3 arm = ToBt(worldPoint) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body->applyForce(ToBt(force), arm); break;
    case ForceMode::Acceleration: body->applyForce(ToBt(force * mass_), arm); break;
    case ForceMode::Impulse: body->applyImpulse(ToBt(force), arm); break;
    case ForceMode::VelocityChange: body->applyImpulse(ToBt(force * mass_), arm); break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* body = Body();
  if (!body || kinematic_ || freezeRotation_) return;
  body->activate(true);
  // Kinematic bodies returned above; their zero inverse inertia could not be inverted.
  const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: body->applyTorque(inertia * ToBt(torque)); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque)); break;
  }
}

Collider* Rigidbody::ColliderOfChild(int childIndex) const {
  // Bullet gives no child index for a lone convex shape, which the ray code passes as -1.
  if (childIndex < 0 && childColliders_.size() == 1) return childColliders_[0].get();  // the body's own shape
  if (childIndex < 0 || childIndex >= static_cast<int>(childColliders_.size())) return nullptr;
  return childColliders_[static_cast<std::size_t>(childIndex)].get();
}

}  // namespace rl
