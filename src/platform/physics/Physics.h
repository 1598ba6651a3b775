#pragma once
// The physics world: colliders, rigid bodies, the first-person capsule, ray casts and contacts,
// on Bullet underneath (its headers stay in Physics.cpp).
//
// Index
//   Contact            what OnContact receives when two objects begin touching
//   Collider           a shape on a scene object; static unless its object has a Rigidbody
//     BoxCollider, SphereCollider, CapsuleCollider, TerrainCollider
//   Rigidbody          mass and motion for its object's colliders; dynamic or kinematic
//   BallJoint          pins a body to another (or to the world) at a point it swings about
//   CharacterController  the player's upright capsule, moved by Move() with collide-and-slide
//   Physics::          ray casts, gravity, transform sync
//
// Timing: components join and leave the world in OnEnable/OnDisable; the shapes are built at
// the next step or query, so a recipe may set a collider's values after AddComponent. Before
// each step, static and kinematic poses are read from the transforms; after it, dynamic bodies
// write theirs back. Queries see the world as of the last step (Physics::SyncTransforms reads
// the transforms now). A joint joins at the step once both its bodies are in the world, its
// pivot taken from the poses of that moment, and leaves while either is away (disabled,
// destroyed or rebuilt for a changed collider).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btCompoundShape;
class btPoint2PointConstraint;

namespace rl {

class BallJoint;
class Rigidbody;
class Terrain;
namespace physics_detail { class PhysicsWorld; }

// ---- contacts ----

// Sent to every enabled component of both objects on the step two colliders begin touching.
struct Contact {
  GameObject* other = nullptr;  // the object touched
  Vector3 point{0, 0, 0};       // a world point of the contact
  Vector3 normal{0, 0, 0};      // from the other object towards this one (unit)
  float relativeSpeed = 0;      // metres per second the two closed in at, just before the step
};

// ---- colliders ----

// Engine use: the values a shape was built from, compared each step to notice a change
// (a fixed array, so the comparison allocates nothing).
struct ShapeValues {
  std::array<float, 16> values{};
  int count = 0;
  void Add(std::initializer_list<float> more) {
    for (float v : more)
      if (count < static_cast<int>(values.size())) values[static_cast<std::size_t>(count++)] = v;
  }
  bool operator==(const ShapeValues&) const = default;
};

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  // Scene values
  Vector3 center{0, 0, 0};  // the shape's centre in the object's local space
  bool isTrigger = false;   // reports contacts but blocks nothing; rays pass through

  // Reads
  Rigidbody* attachedRigidbody() const;  // the enabled Rigidbody on this object, or null

  // Lifecycle
  void OnEnable() override;
  void OnDisable() override;

  // Engine use: a fresh Bullet shape for the current values, scaled by `scale`; null if none can be made.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
  // Engine use: the world pose of the shape's centre.
  virtual void ShapePose(Vector3& position, Quaternion& rotation) const;
  // Engine use: a summary of the values the shape was built from; a change rebuilds it.
  virtual ShapeValues ShapeKey() const;

 protected:
  friend class physics_detail::PhysicsWorld;
  friend class Rigidbody;
  bool wanted_ = false;                         // between OnEnable and OnDisable
  std::unique_ptr<btCollisionShape> shape_;     // the standalone object's shape
  std::unique_ptr<btCollisionObject> object_;   // standalone: static, trigger or controller
  ShapeValues builtKey_;                        // ShapeKey(), scale and body flag when object_ was made
  Vector3 builtPosition_{0, 0, 0};              // the pose object_ was last given
  Quaternion builtRotation_{1, 0, 0, 0};
  std::size_t slot_ = 0;                        // index in the world's standalone list
  // A root object's local pose when last synced: unchanged, the step skips the pose maths.
  bool seenAsRoot_ = false;
  Vector3 seenPosition_{0, 0, 0};
  Quaternion seenRotation_{1, 0, 0, 0};
};

// A box of `size` (full edge lengths) around `center`.
class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeValues ShapeKey() const override;
};

// A ball of `radius` around `center`.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeValues ShapeKey() const override;
};

// An upright capsule (along the object's Y axis): `height` end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  ShapeValues ShapeKey() const override;
};

// The ground of the object's Terrain: its surface matches Terrain::SampleHeight at the grid
// points and along the grid lines (inside a cell the two triangles stand in for the bilinear
// patch). `center`, rotation and scale are not used, as the Terrain ignores them too.
class TerrainCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  void ShapePose(Vector3& position, Quaternion& rotation) const override;
  ShapeValues ShapeKey() const override;

 private:
  mutable std::vector<float> heights_;  // the copy Bullet reads; lives as long as the shape
};

// ---- rigid bodies ----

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

// ---- joints ----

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

// ---- the first-person capsule ----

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

// ---- queries ----

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vector3 point{0, 0, 0};       // where the ray met the surface, world
  Vector3 normal{0, 0, 0};      // the surface's outward normal there
  float distance = 0;           // metres from the ray's origin
  Ref<Collider> collider;       // the collider hit
  Ref<Rigidbody> rigidbody;     // its body, or empty for a static collider
  GameObject* gameObject() const;  // the hit collider's object (null once destroyed)
};

namespace Physics {
// Nearest hit along the ray within maxDistance, on a layer in layerMask (bit 1 << layer).
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
             std::uint32_t layerMask = AllLayers);
// Every hit along the ray, in the order the broadphase finds them (not sorted by distance).
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfiniteDistance,
                                   std::uint32_t layerMask = AllLayers);
// Raycast straight down (−Y).
bool RaycastDown(Vector3 origin, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                 std::uint32_t layerMask = AllLayers);

// World settings
Vector3 gravity();
void SetGravity(Vector3 metresPerSecond2);  // −9.81 Y until set
// Reads every static and kinematic pose from its transform now (the step does it itself).
void SyncTransforms();
int collisionObjectCount();  // Bullet objects in the world: one per body, static collider or trigger
}  // namespace Physics

// The engine advances the world by one fixed step of `seconds`, after that step's FixedUpdate calls.
void StepPhysics(float seconds);

}  // namespace rl
