#pragma once
// Rigid bodies: mass and motion for an object's colliders, and the forces that move them.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace rl {

class BallJoint;
namespace physics_detail { class PhysicsWorld; }

enum class ForceMode {
  Force,           // newtons, spread over the next physics step (Δv = F·dt/m)
  Acceleration,    // metres per second², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once (Δv = J/m)
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Gives its object's (non-trigger) colliders mass and motion. Added at run time, it turns the
// object's static colliders into a falling body from the next step on.
class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Body values
  float mass() const { return mass_; }
  void SetMass(float kilograms);                     // at least 0.0001 kg
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);                 // kinematic: moved by its transform, pushes others
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);               // the body never turns
  float drag() const { return drag_; }
  void SetDrag(float perSecond);                     // fraction of speed lost per second, 0 to 1
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);

  // Motion
  Vector3 velocity() const;                          // metres per second
  void SetVelocity(Vector3 metresPerSecond);
  Vector3 angularVelocity() const;                   // radians per second about each world axis
  void SetAngularVelocity(Vector3 radiansPerSecond);
  Vector3 position() const;                          // the body's world position (its object's origin)
  bool isSleeping() const;                           // Bullet put it to rest

  // Forces
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void WakeUp();

  // Lifecycle
  void OnEnable() override;
  void OnDisable() override;

  // Engine use: the collider of a compound child, for ray hits.
  Collider* ColliderOfChild(int childIndex) const;

 private:
  friend class physics_detail::PhysicsWorld;
  friend class Collider;
  btRigidBody* Body() const;  // builds pending changes first; null while not in the world
  void ApplySettings();

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vector3 pendingVelocity_{0, 0, 0};         // set before the body was built
  Vector3 pendingAngularVelocity_{0, 0, 0};

  bool wanted_ = false;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
  std::vector<Ref<Collider>> childColliders_;  // one per compound child
  std::vector<Ref<Collider>> askedColliders_;  // the colliders the compound was built from
  std::vector<ShapeValues> childKeys_;          // per asked collider, then mass and kinematic
  std::unique_ptr<btRigidBody> body_;
  Vector3 writtenPosition_{0, 0, 0};           // the pose last written to (or read from) the transform
  Quaternion writtenRotation_{1, 0, 0, 0};
  Vector3 velocityBeforeStep_{0, 0, 0};
  std::size_t slot_ = 0;  // index in the world's body list
  std::vector<BallJoint*> joints_;  // joints whose constraint holds body_: they leave before it goes
};

}  // namespace rl
