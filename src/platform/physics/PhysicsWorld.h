#pragma once
// Inside the physics layer only: the Bullet world that colliders, bodies and joints join, and
// the conversions the layer's files share. Game code includes Physics.h, never this (it brings
// Bullet's headers).
//
// Index
//   Conversions and filters   Bullet ↔ engine maths, who owns a collision object, what blocks
//   PhysicsWorld              membership (PhysicsWorld.cpp), joints (BallJoint.cpp),
//                             the step (PhysicsWorld.cpp), contacts (Contacts.cpp)

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace rl::physics_detail {

// ---- conversions and filters ----

// Broadphase groups. Pairs are only made where something moves under the solver or a trigger
// may fire: static never meets static, kinematic never meets static (a kinematic body or the
// first-person capsule does its own collision through sweeps).
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

// What a collision object's user pointer (a Component*) stands for.
constexpr int kOwnerCollider = 1;  // a standalone collider object
constexpr int kOwnerBody = 2;      // a Rigidbody's compound of its object's colliders

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// The object's scale in the world (parents' scales multiplied; shear from rotated parents ignored).
Vector3 WorldScale(const Transform& transform);
// The collider or body a collision object stands for; null for none.
inline Component* OwnerOf(const btCollisionObject* object) {
  return object ? static_cast<Component*>(object->getUserPointer()) : nullptr;
}
// Rays and sweeps skip triggers, objects whose component is gone, and layers outside the mask.
bool Blocks(const btCollisionObject* object, std::uint32_t layerMask);
// True for colliders on `root`'s object or below it (a capsule's rifle, a bird's own body).
bool PartOf(const btCollisionObject* object, const GameObject& root);
// A shape's values with the scale it was built at.
ShapeValues WithScale(ShapeValues key, Vector3 scale);
// A capsule whose straight part may shrink to nothing (height below two radii makes a ball).
std::unique_ptr<btCollisionShape> UprightCapsule(float radius, float height);

// ---- the world ----

class PhysicsWorld {
 public:
  // The running engine's physics world (the engine owns it and outlives its objects).
  static PhysicsWorld& Get();

  PhysicsWorld();
  btDiscreteDynamicsWorld& bt() { return world_; }
  int objectCount() const { return world_.getNumCollisionObjects(); }

  // Membership: components mark their object; the next step or query rebuilds what changed.
  void MarkDirty(GameObject& object) { dirty_.emplace_back(&object); }
  void Flush();                          // brings every marked object up to date
  void Refresh(GameObject& object);      // one object's collision objects from its colliders and body
  void EnsureStandalone(Collider& c, bool hasBody);  // its own collision object, built or kept
  void RemoveStandalone(Collider& c);
  void EnsureBody(Rigidbody& rb, const std::vector<Collider*>& colliders);  // the body of these colliders
  void RemoveBody(Rigidbody& rb);        // its joints let go first

  // Joints (BallJoint.cpp)
  void Wait(BallJoint& joint);           // lists an enabled joint to join at the next step
  void StopWaiting(BallJoint& joint);
  void Unjoin(BallJoint& joint);         // takes its constraint out of the world
  bool Join(BallJoint& joint);           // builds the constraint; false while a body is missing
  void Review(BallJoint& joint);         // rebuilds a changed joint, joins a waiting one
  void ReviewJoints();                   // every joint, once a step

  // The step
  void SyncTransforms();                 // static and kinematic poses from their transforms
  void MarkDirtyIfShapesChanged(Rigidbody& rb);
  void Step(float seconds);              // one fixed step, then the contact reports

  // Contacts (Contacts.cpp)
  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  void Forget(const btCollisionObject* object);  // drops a leaving object from the touching pairs
  void ReportContacts();                 // tells both objects of each pair that began touching

 private:
  Vector3 SpeedBeforeStep(const btCollisionObject* object);
  static void Tell(const Ref<GameObject>& target, Contact contact);

  // Swap-removes from an unordered list in constant time (a scene load drops thousands).
  template <class T>
  static void Unlist(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.slot_] = last;
    last->slot_ = item.slot_;
    list.pop_back();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<Ref<GameObject>> dirty_;  // objects whose physics components changed
  std::vector<Collider*> standalone_;   // colliders with a collision object of their own
  std::vector<Rigidbody*> bodies_;      // bodies in the world
  std::vector<BallJoint*> joinedJoints_;   // joints whose constraint is in the world
  std::vector<BallJoint*> waitingJoints_;  // enabled joints waiting for their bodies
  std::set<Pair> touching_;             // pairs in contact after the last step
};

}  // namespace rl::physics_detail
