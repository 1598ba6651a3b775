// The physics world on Bullet: one dynamics world for the whole run, the colliders, bodies and
// joints that join it, the step the engine calls, ray casts and contact reports.

#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Rendering.h"

namespace rl {

namespace {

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

// Ray lengths are capped so an "infinite" ray stays a finite segment for Bullet.
constexpr float kLongestRay = 100000;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// The object's scale in the world (parents' scales multiplied; shear from rotated parents ignored).
Vector3 WorldScale(const Transform& transform) {
  Vector3 scale = transform.localScale;
  for (const Transform* p = transform.parent(); p; p = p->parent()) scale *= p->localScale;
  return glm::abs(scale);
}

Component* OwnerOf(const btCollisionObject* object) {
  return object ? static_cast<Component*>(object->getUserPointer()) : nullptr;
}

// Rays and sweeps skip triggers, objects whose component is gone, and layers outside the mask.
bool Blocks(const btCollisionObject* object, std::uint32_t layerMask) {
  if (!object || !object->hasContactResponse()) return false;
  Component* owner = OwnerOf(object);
  if (!owner) return false;
  const int layer = owner->gameObject().layer;
  return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

bool SamePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) { return a == b && qa == qb; }

ShapeValues WithScale(ShapeValues key, Vector3 scale) {
  key.Add({scale.x, scale.y, scale.z});
  return key;
}

}  // namespace

namespace physics_detail {

class PhysicsWorld {
 public:
  // Never destroyed: components torn down at exit still find it.
  static PhysicsWorld& Get() {
    static PhysicsWorld* world = new PhysicsWorld;
    return *world;
  }

  PhysicsWorld() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Static bounds are refreshed when their object moves (SyncTransforms), not every step:
    // a scene's thousands of trees and rocks must not cost a step anything.
    world_.setForceUpdateAllAabbs(false);
    world_.getDispatchInfo().m_enableSatConvex = true;  // boxes against triangles: see BoxCollider
  }

  btDiscreteDynamicsWorld& bt() { return world_; }

  // ---- membership ----

  void MarkDirty(GameObject& object) { dirty_.emplace_back(&object); }

  // Brings every object whose physics components changed up to date.
  void Flush() {
    while (!dirty_.empty()) {
      std::vector<Ref<GameObject>> dirty = std::move(dirty_);
      dirty_.clear();
      std::set<GameObject*> done;
      for (const auto& ref : dirty)
        if (GameObject* object = ref.get(); object && done.insert(object).second) Refresh(*object);
    }
  }

  // Rebuilds one object's collision objects from its enabled colliders and body.
  void Refresh(GameObject& object) {
    Rigidbody* body = nullptr;
    for (Rigidbody* r : object.GetComponents<Rigidbody>()) {
      if (r->wanted_ && !body) body = r;
      else RemoveBody(*r);
    }
    std::vector<Collider*> compound;
    for (Collider* c : object.GetComponents<Collider>()) {
      // The capsule moves itself, and ground never moves: neither joins a body's compound.
      const bool ownObject = dynamic_cast<CharacterController*>(c) || dynamic_cast<TerrainCollider*>(c);
      const bool inBody = body && c->wanted_ && !c->isTrigger && !ownObject;
      if (inBody) compound.push_back(c);
      if (c->wanted_ && !inBody) EnsureStandalone(*c, body != nullptr);
      else RemoveStandalone(*c);
    }
    if (body) EnsureBody(*body, compound);
  }

  void EnsureStandalone(Collider& c, bool hasBody) {
    const Transform& transform = c.transform();
    ShapeValues key = WithScale(c.ShapeKey(), WorldScale(transform));
    key.Add({hasBody ? 1.0f : 0.0f});
    if (c.object_ && key == c.builtKey_) return;
    RemoveStandalone(c);
    c.builtKey_ = key;
    std::unique_ptr<btCollisionShape> shape = c.BuildShape(WorldScale(transform));
    if (!shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setUserPointer(static_cast<Component*>(&c));
    object->setUserIndex(kOwnerCollider);
    int group = kGroupStatic, mask = kMaskStatic;
    if (dynamic_cast<CharacterController*>(&c)) {
      object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      group = kGroupKinematic;
      mask = kMaskKinematic;
    } else if (c.isTrigger) {
      // A trigger on a moving body follows it like a kinematic object; otherwise it stands still.
      object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                (hasBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
      group = kGroupTrigger;
      mask = kMaskTrigger;
    } else {
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // Static objects rest (skipped by the per-step bounds update); moving ones never do.
    object->setActivationState(group == kGroupStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    c.ShapePose(c.builtPosition_, c.builtRotation_);
    object->setWorldTransform(Pose(c.builtPosition_, c.builtRotation_));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    world_.addCollisionObject(object.get(), group, mask);
    c.shape_ = std::move(shape);
    c.object_ = std::move(object);
    c.slot_ = standalone_.size();
    c.seenAsRoot_ = false;
    standalone_.push_back(&c);
  }

  void RemoveStandalone(Collider& c) {
    if (!c.object_) return;
    Forget(c.object_.get());
    world_.removeCollisionObject(c.object_.get());
    c.object_.reset();
    c.shape_.reset();
    Unlist(standalone_, c);
  }

  void EnsureBody(Rigidbody& rb, const std::vector<Collider*>& colliders) {
    const Vector3 scale = WorldScale(rb.transform());
    std::vector<ShapeValues> keys;
    for (Collider* c : colliders) keys.push_back(WithScale(c->ShapeKey(), scale));
    keys.emplace_back().Add({rb.mass_, rb.kinematic_ ? 1.0f : 0.0f});
    bool sameColliders = rb.askedColliders_.size() == colliders.size();
    for (std::size_t i = 0; sameColliders && i < colliders.size(); ++i)
      sameColliders = rb.askedColliders_[i].get() == colliders[i];
    if (rb.body_ && sameColliders && keys == rb.childKeys_) return;

    // A rebuilt dynamic body keeps moving as it did.
    Vector3 linear = rb.pendingVelocity_, angular = rb.pendingAngularVelocity_;
    if (rb.body_ && !rb.kinematic_ && !rb.body_->isStaticOrKinematicObject()) {
      linear = FromBt(rb.body_->getLinearVelocity());
      angular = FromBt(rb.body_->getAngularVelocity());
    }
    RemoveBody(rb);
    rb.childKeys_ = keys;
    rb.compound_ = std::make_unique<btCompoundShape>();
    for (Collider* c : colliders) {
      std::unique_ptr<btCollisionShape> shape = c->BuildShape(scale);
      if (!shape) continue;
      rb.compound_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center * scale)), shape.get());
      rb.childShapes_.push_back(std::move(shape));
      rb.childColliders_.emplace_back(c);
    }
    for (Collider* c : colliders) rb.askedColliders_.emplace_back(c);

    // One collider on the object's origin is the body's shape itself: Bullet sweeps only convex
    // shapes for fast motion (below), never a compound.
    const bool single = rb.childShapes_.size() == 1 && colliders.size() == 1 && colliders[0]->center == Vector3(0, 0, 0);
    btCollisionShape* shape = single ? rb.childShapes_[0].get() : rb.compound_.get();
    const float mass = rb.kinematic_ ? 0.0f : rb.mass_;
    btVector3 inertia(0, 0, 0);
    if (!rb.kinematic_) {
      if (!rb.childShapes_.empty()) shape->calculateLocalInertia(mass, inertia);
      else inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body without colliders: a small solid
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    const Transform& transform = rb.transform();
    rb.writtenPosition_ = transform.position();
    rb.writtenRotation_ = transform.rotation();
    info.m_startWorldTransform = Pose(rb.writtenPosition_, rb.writtenRotation_);
    rb.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *rb.body_;
    body.setUserPointer(static_cast<Component*>(&rb));
    body.setUserIndex(kOwnerBody);
    if (rb.kinematic_) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
    }
    // Bullet keeps the body's own gravity; the world's is copied in unless told not to.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world_.addRigidBody(&body, rb.kinematic_ ? kGroupKinematic : kGroupDynamic,
                        rb.kinematic_ ? kMaskKinematic : kMaskDynamic);
    rb.ApplySettings();
    if (!rb.kinematic_ && shape->isConvex()) {
      // Thin, fast parts (a knocked plate, a ragdoll's leg, a spent case) would pass through the
      // ground in one step: moving more than a quarter of their thickness in a step, they are
      // swept as a ball as thick as they are, which stops at what it meets.
      btVector3 low, high;
      shape->getAabb(btTransform::getIdentity(), low, high);
      const btVector3 extent = (high - low) * 0.5f;
      const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
      body.setCcdMotionThreshold(thinnest * 0.5f);
      body.setCcdSweptSphereRadius(thinnest);
    }
    if (!rb.kinematic_) {
      body.setLinearVelocity(ToBt(linear));
      body.setAngularVelocity(rb.freezeRotation_ ? btVector3(0, 0, 0) : ToBt(angular));
    }
    rb.pendingVelocity_ = rb.pendingAngularVelocity_ = Vector3(0, 0, 0);
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
  }

  void RemoveBody(Rigidbody& rb) {
    // Its joints let go before Bullet's body goes, and wait to join again once it is back.
    while (!rb.joints_.empty()) {
      BallJoint& joint = *rb.joints_.back();
      Unjoin(joint);
      Wait(joint);
    }
    if (rb.body_) {
      Forget(rb.body_.get());
      world_.removeRigidBody(rb.body_.get());
      Unlist(bodies_, rb);
    }
    rb.body_.reset();
    rb.compound_.reset();
    rb.childShapes_.clear();
    rb.childColliders_.clear();
    rb.askedColliders_.clear();
    rb.childKeys_.clear();
  }

  // ---- joints ----

  // Joints are built at the step, not at every flush: code that places a ragdoll's bones one by
  // one (and reads a body's velocity on the way) has them joined in the pose it ends with.

  // Lists an enabled joint to join at the next step (or isJoined).
  void Wait(BallJoint& joint) {
    if (!joint.wanted_ || joint.waiting_ || joint.constraint_) return;
    joint.waiting_ = true;
    joint.slot_ = waitingJoints_.size();
    waitingJoints_.push_back(&joint);
  }

  void StopWaiting(BallJoint& joint) {
    if (!joint.waiting_) return;
    joint.waiting_ = false;
    Unlist(waitingJoints_, joint);
  }

  // Takes the constraint out of the world; the bodies it held are woken, so none sleeps in the air.
  void Unjoin(BallJoint& joint) {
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
  bool Join(BallJoint& joint) {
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
  void Review(BallJoint& joint) {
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
  void ReviewJoints() {
    for (std::size_t i = joinedJoints_.size(); i-- > 0;) Review(*joinedJoints_[i]);
    for (std::size_t i = waitingJoints_.size(); i-- > 0;) Review(*waitingJoints_[i]);
  }

  // Swap-removes from an unordered list in constant time (a scene load drops thousands).
  template <class T>
  static void Unlist(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.slot_] = last;
    last->slot_ = item.slot_;
    list.pop_back();
  }

  // ---- the step ----

  // Static and kinematic poses from their transforms; dynamic bodies moved by hand are placed.
  void SyncTransforms() {
    Flush();
    bool changedShape = false;
    for (Collider* c : standalone_) {
      const Transform& t = c->transform();
      const bool root = t.parent() == nullptr;
      ShapeValues key = WithScale(c->ShapeKey(), root ? glm::abs(t.localScale) : WorldScale(t));
      key.Add({c->builtKey_.count > 0 ? c->builtKey_.values[static_cast<std::size_t>(c->builtKey_.count - 1)] : 0.0f});
      if (key != c->builtKey_) {
        MarkDirty(c->gameObject());
        changedShape = true;
        continue;
      }
      if (root && c->seenAsRoot_ && t.localPosition == c->seenPosition_ && t.localRotation == c->seenRotation_)
        continue;
      c->seenAsRoot_ = root;
      c->seenPosition_ = t.localPosition;
      c->seenRotation_ = t.localRotation;
      Vector3 position;
      Quaternion rotation;
      c->ShapePose(position, rotation);
      if (SamePose(position, rotation, c->builtPosition_, c->builtRotation_)) continue;
      c->builtPosition_ = position;
      c->builtRotation_ = rotation;
      c->object_->setWorldTransform(Pose(position, rotation));
      world_.updateSingleAabb(c->object_.get());
    }
    for (Rigidbody* rb : bodies_) {
      const Transform& transform = rb->transform();
      const Vector3 position = transform.position();
      const Quaternion rotation = transform.rotation();
      if (!SamePose(position, rotation, rb->writtenPosition_, rb->writtenRotation_)) {
        rb->body_->setWorldTransform(Pose(position, rotation));
        if (!rb->kinematic_) {
          rb->body_->setInterpolationWorldTransform(rb->body_->getWorldTransform());
          rb->body_->activate(true);
        }
        world_.updateSingleAabb(rb->body_.get());
        rb->writtenPosition_ = position;
        rb->writtenRotation_ = rotation;
      }
      MarkDirtyIfShapesChanged(*rb);
    }
    if (changedShape || !dirty_.empty()) Flush();
    if (!joinedJoints_.empty() || !waitingJoints_.empty()) ReviewJoints();
  }

  void MarkDirtyIfShapesChanged(Rigidbody& rb) {
    const Vector3 scale = WorldScale(rb.transform());
    for (std::size_t i = 0; i + 1 < rb.childKeys_.size() && i < rb.askedColliders_.size(); ++i) {
      Collider* c = rb.askedColliders_[i].get();
      if (!c || WithScale(c->ShapeKey(), scale) != rb.childKeys_[i] || c->isTrigger) {
        MarkDirty(rb.gameObject());
        return;
      }
    }
  }

  void Step(float seconds) {
    SyncTransforms();
    if (!(seconds > 0)) return;
    for (Rigidbody* rb : bodies_) {
      const btRigidBody& body = *rb->body_;
      rb->velocityBeforeStep_ = FromBt(body.getLinearVelocity());
      if (rb->kinematic_)  // Bullet works a kinematic body's speed out inside the step; we need it now
        rb->velocityBeforeStep_ = FromBt(body.getWorldTransform().getOrigin() -
                                         body.getInterpolationWorldTransform().getOrigin()) / seconds;
    }
    // No internal substeps: the engine's fixed step (shortened in slow motion) is the step.
    world_.stepSimulation(seconds, 0, seconds);
    for (Rigidbody* rb : bodies_) {
      if (rb->kinematic_ || !rb->body_->isActive()) continue;
      const btTransform& pose = rb->body_->getWorldTransform();
      Transform& transform = rb->transform();
      transform.SetPosition(FromBt(pose.getOrigin()));
      transform.SetRotation(FromBt(pose.getRotation()));
      // Read back, so float round trips through the parent's matrix don't count as a teleport.
      rb->writtenPosition_ = transform.position();
      rb->writtenRotation_ = transform.rotation();
    }
    ReportContacts();
  }

  // ---- contacts ----

  using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;

  // Drops a leaving object from the touching pairs, so a new object at its address starts afresh.
  void Forget(const btCollisionObject* object) {
    std::erase_if(touching_, [object](const Pair& p) { return p.first == object || p.second == object; });
  }

  Vector3 SpeedBeforeStep(const btCollisionObject* object) {
    Component* owner = OwnerOf(object);
    if (!owner) return {0, 0, 0};
    if (object->getUserIndex() == kOwnerBody) return static_cast<Rigidbody*>(owner)->velocityBeforeStep_;
    if (auto* controller = dynamic_cast<CharacterController*>(owner)) return controller->velocity();
    return {0, 0, 0};
  }

  void ReportContacts() {
    struct Began {
      Ref<GameObject> a, b;
      Vector3 point, normalOnB;
      float speed;
    };
    std::vector<Began> began;
    std::set<Pair> now;
    btDispatcher& dispatcher = *world_.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* a = manifold.getBody0();
      const btCollisionObject* b = manifold.getBody1();
      Component* ownerA = OwnerOf(a);
      Component* ownerB = OwnerOf(b);
      if (!ownerA || !ownerB || manifold.getNumContacts() == 0) continue;
      if (&ownerA->gameObject() == &ownerB->gameObject()) continue;  // a trigger on its own body
      const Pair key = a < b ? Pair(a, b) : Pair(b, a);
      // A pair that touched stays touching while Bullet keeps its points (they outlive a hair's
      // gap), so a resting body's jitter is not a new contact; a new pair must really touch.
      if (touching_.count(key)) {
        now.insert(key);
        continue;
      }
      int deepest = -1;
      for (int p = 0; p < manifold.getNumContacts(); ++p)
        if (manifold.getContactPoint(p).getDistance() <= 0.001f &&
            (deepest < 0 || manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()))
          deepest = p;
      if (deepest < 0 || !now.insert(key).second) continue;
      const btManifoldPoint& point = manifold.getContactPoint(deepest);
      began.push_back({&ownerA->gameObject(), &ownerB->gameObject(),
                       FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                       FromBt(point.m_normalWorldOnB), glm::length(SpeedBeforeStep(a) - SpeedBeforeStep(b))});
    }
    touching_ = std::move(now);
    // Handlers may enable, disable or destroy anything, so they run after the walk.
    for (const Began& contact : began) {
      Tell(contact.a, Contact{contact.b.get(), contact.point, contact.normalOnB, contact.speed});
      Tell(contact.b, Contact{contact.a.get(), contact.point, -contact.normalOnB, contact.speed});
    }
  }

  static void Tell(const Ref<GameObject>& target, Contact contact) {
    GameObject* object = target.get();
    if (!object || !contact.other) return;
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object->components()) listeners.emplace_back(c.get());
    for (const auto& listener : listeners)
      if (Component* c = listener.get(); c && c->isActiveAndEnabled()) c->OnContact(contact);
  }

  // ---- queries ----

  int objectCount() const { return world_.getNumCollisionObjects(); }

 private:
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

}  // namespace physics_detail

using physics_detail::PhysicsWorld;

// The engine's hook: one fixed step of the physics world.
void StepPhysics(float seconds) { PhysicsWorld::Get().Step(seconds); }

// ---- colliders ----

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {}

Collider::~Collider() {
  // Torn down without OnDisable (the world's end): leave Bullet without dangling objects.
  if (object_) PhysicsWorld::Get().RemoveStandalone(*this);
}

void Collider::OnEnable() {
  wanted_ = true;
  PhysicsWorld::Get().MarkDirty(gameObject());
}

void Collider::OnDisable() {
  wanted_ = false;
  PhysicsWorld::Get().MarkDirty(gameObject());
}

Rigidbody* Collider::attachedRigidbody() const {
  for (Rigidbody* r : gameObject().GetComponents<Rigidbody>())
    if (r->wanted_) return r;
  return nullptr;
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  rotation = t.rotation();
  position = t.position() + rotation * (center * WorldScale(t));
}

ShapeValues Collider::ShapeKey() const {
  ShapeValues key;
  key.Add({center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f});
  return key;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
  const Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(0.001f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Its faces and edges, so that contacts with the ground's triangles are found by separating
  // planes: a box landing flat on level ground, or on a corner, would otherwise slip through.
  box->initializePolyhedralFeatures();
  return box;
}

ShapeValues BoxCollider::ShapeKey() const {
  ShapeValues key = Collider::ShapeKey();
  key.Add({size.x, size.y, size.z});
  return key;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
  const float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, 0.001f));
}

ShapeValues SphereCollider::ShapeKey() const {
  ShapeValues key = Collider::ShapeKey();
  key.Add({radius});
  return key;
}

namespace {
// A capsule whose straight part may shrink to nothing (height below two radii makes a ball).
std::unique_ptr<btCollisionShape> UprightCapsule(float radius, float height) {
  radius = std::max(std::abs(radius), 0.001f);
  return std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  return UprightCapsule(radius * std::max(scale.x, scale.z), height * scale.y);
}

ShapeValues CapsuleCollider::ShapeKey() const {
  ShapeValues key = Collider::ShapeKey();
  key.Add({radius, height});
  return key;
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(Vector3) const {
  const Terrain* terrain = GetComponent<Terrain>();
  const HeightField* field = terrain ? &terrain->field : nullptr;
  const bool usable = field && field->resolution >= 2 && field->size > 0 &&
                      field->heights.size() >= static_cast<std::size_t>(field->resolution) * field->resolution;
  if (!usable) {
    Log("TerrainCollider on '" + gameObject().name + "': no Terrain with a height field of at least 2×2 points; "
        "it collides with nothing");
    return nullptr;
  }
  heights_.assign(field->heights.begin(), field->heights.begin() + field->resolution * field->resolution);
  const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
  auto shape = std::make_unique<btHeightfieldTerrainShape>(field->resolution, field->resolution, heights_.data(),
                                                           *low, *high, 1, false);
  const float step = field->size / static_cast<float>(field->resolution - 1);
  shape->setLocalScaling(btVector3(step, 1, step));
  return shape;
}

void TerrainCollider::ShapePose(Vector3& position, Quaternion& rotation) const {
  // Bullet centres a height field on its bounding box; the Terrain's object stands on the corner.
  rotation = Quaternion(1, 0, 0, 0);
  position = transform().position();
  if (const Terrain* terrain = GetComponent<Terrain>(); terrain && !heights_.empty()) {
    const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    position += Vector3(terrain->field.size / 2, (*low + *high) / 2, terrain->field.size / 2);
  }
}

ShapeValues TerrainCollider::ShapeKey() const {
  ShapeValues key;
  const Terrain* terrain = GetComponent<Terrain>();
  if (!terrain) return key;
  const HeightField& f = terrain->field;
  // The heights' address and count stand for their values: a regenerated field is a new vector.
  const auto address = reinterpret_cast<std::uintptr_t>(f.heights.data());
  key.Add({1, static_cast<float>(f.resolution), f.size, static_cast<float>(f.heights.size()),
           static_cast<float>(address & 0xFFFFFF), static_cast<float>((address >> 24) & 0xFFFFFF),
           static_cast<float>(address >> 48)});
  return key;
}

// ---- rigid bodies ----

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_(other.freezeRotation_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_) {}

Rigidbody::~Rigidbody() {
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

btRigidBody* Rigidbody::Body() const {
  PhysicsWorld::Get().Flush();
  return body_.get();
}

void Rigidbody::ApplySettings() {
  if (!body_) return;
  body_->setGravity(useGravity_ && !kinematic_ ? PhysicsWorld::Get().bt().getGravity() : btVector3(0, 0, 0));
  body_->setDamping(std::clamp(drag_, 0.0f, 1.0f), std::clamp(angularDrag_, 0.0f, 1.0f));
  body_->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
  if (freezeRotation_) body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->activate(true);
}

void Rigidbody::SetMass(float kilograms) {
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
  const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: body->applyTorque(inertia * ToBt(torque)); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque)); break;
  }
}

Collider* Rigidbody::ColliderOfChild(int childIndex) const {
  if (childIndex < 0 && childColliders_.size() == 1) return childColliders_[0].get();  // the body's own shape
  if (childIndex < 0 || childIndex >= static_cast<int>(childColliders_.size())) return nullptr;
  return childColliders_[static_cast<std::size_t>(childIndex)].get();
}

// ---- joints ----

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

// ---- the first-person capsule ----

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(Vector3) const {
  return UprightCapsule(radius, height);
}

void CharacterController::ShapePose(Vector3& position, Quaternion& rotation) const {
  rotation = Quaternion(1, 0, 0, 0);  // always upright, whichever way the player looks
  position = transform().position() + center;
}

ShapeValues CharacterController::ShapeKey() const {
  ShapeValues key = Collider::ShapeKey();
  key.Add({radius, height});
  return key;
}

namespace {

// True for colliders on the capsule's own object or below it (the player's rifle, hit boxes):
// the capsule never collides with itself.
bool PartOf(const btCollisionObject* object, const GameObject& self) {
  const Component* owner = OwnerOf(object);
  for (const Transform* t = owner ? &owner->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &self) return true;
  return false;
}

// The nearest blocking surface a convex shape meets on its way, skipping the capsule's own.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const GameObject& self, btVector3 from, btVector3 to)
      : ClosestConvexResultCallback(from, to), self_(self), direction_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return Blocks(object, AllLayers) && !PartOf(object, self_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                result.m_hitNormalLocal;
    // A surface the shape is already leaving (or gliding along) does not stop it.
    if (normal.dot(direction_) > -1e-3f) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const GameObject& self_;
  btVector3 direction_;
};

// The deepest overlap of the capsule with anything that blocks it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* self, const GameObject& selfObject) : self_(self), selfObject_(selfObject) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self_ && Blocks(object, AllLayers) && !PartOf(object, selfObject_);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth > deepest) {
      deepest = depth;
      // m_normalWorldOnB points from B to A: the way out for A.
      push = a->getCollisionObject() == self_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    }
    return 0;
  }
  const btCollisionObject* self_;
  const GameObject& selfObject_;
  float deepest = 0;
  btVector3 push{0, 0, 0};
};

}  // namespace

unsigned CharacterController::Move(Vector3 motion) {
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Flush();
  Transform& t = transform();
  const Vector3 start = t.position();
  if (!object_) {  // not in the world (disabled, or no shape): moves freely
    t.SetPosition(start + motion);
    return kCollidedNone;
  }
  btCollisionWorld& world = physics.bt();
  const auto* shape = static_cast<const btConvexShape*>(shape_.get());
  const float walkable = std::cos(glm::radians(slopeLimit));
  const float skin = std::max(skinWidth, 0.0001f);
  unsigned flags = kCollidedNone;
  bool grounded = false;
  Vector3 position = start;

  // Sweeps the capsule from `position` by `offset`; false if nothing blocks it.
  auto sweep = [&](Vector3 offset, float& fraction, Vector3& normal) {
    const btVector3 from = ToBt(position + center), to = ToBt(position + center + offset);
    SweepCallback callback(gameObject(), from, to);
    world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit()) return false;
    fraction = callback.m_closestHitFraction;
    normal = glm::normalize(FromBt(callback.m_hitNormalWorld));
    return true;
  };
  // Collide and slide: up to four surfaces per leg. Walking climbs walkable slopes and slides
  // along walls; the vertical leg stops on walkable ground and slides down steeper ground.
  auto slide = [&](Vector3 remaining, bool vertical) {
    for (int i = 0; i < 4; ++i) {
      const float length = glm::length(remaining);
      if (length < 1e-6f) return;
      const Vector3 direction = remaining / length;
      float fraction = 1;
      Vector3 normal;
      if (!sweep(remaining, fraction, normal)) {
        position += remaining;
        return;
      }
      const float travel = std::max(0.0f, fraction * length - skin);
      position += direction * travel;
      Vector3 leftover = direction * (length - travel);
      if (normal.y >= walkable) {
        flags |= kCollidedBelow;
        grounded = true;
        if (vertical && leftover.y < 0) return;
      } else if (normal.y <= -0.5f) {
        flags |= kCollidedAbove;
      } else {
        flags |= kCollidedSides;
        // A steep slope is a wall while walking: no climbing it by sliding.
        const Vector3 flat(normal.x, 0, normal.z);
        if (!vertical && normal.y > 0 && glm::length(flat) > 1e-4f) normal = glm::normalize(flat);
      }
      remaining = leftover - normal * glm::dot(leftover, normal);
    }
  };
  slide(Vector3(motion.x, 0, motion.z), false);
  slide(Vector3(0, motion.y, 0), true);

  // Pushed out of whatever the capsule still overlaps (something moved into it, or a thin gap).
  for (int i = 0; i < 4; ++i) {
    object_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position + center)));
    OverlapCallback overlap(object_.get(), gameObject());
    world.contactTest(object_.get(), overlap);
    if (overlap.deepest <= 1e-4f) break;
    position += FromBt(overlap.push) * overlap.deepest;
    if (overlap.push.y() >= walkable) grounded = true;
  }
  // Standing within the skin of the ground counts as standing on it.
  if (!grounded && motion.y <= 0) {
    float fraction;
    Vector3 normal;
    if (sweep(Vector3(0, -2 * skin - 0.01f, 0), fraction, normal) && normal.y >= walkable) grounded = true;
  }

  t.SetPosition(position);
  ShapePose(builtPosition_, builtRotation_);
  object_->setWorldTransform(Pose(builtPosition_, builtRotation_));
  world.updateSingleAabb(object_.get());
  grounded_ = grounded;
  if (grounded) flags |= kCollidedBelow;
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (position - start) / dt : Vector3(0, 0, 0);
  return flags;
}

// ---- queries ----

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

namespace {

// Fills a hit from what Bullet found: the collider is the standalone one, or a body's child.
RaycastHit MakeHit(const btCollisionObject* object, int child, Vector3 from, Vector3 direction, float fraction,
                   float length, const btVector3& normal) {
  RaycastHit hit;
  hit.distance = fraction * length;
  hit.point = from + direction * hit.distance;
  hit.normal = normal.fuzzyZero() ? Vector3(0, 0, 0) : glm::normalize(FromBt(normal));
  Component* owner = OwnerOf(object);
  if (object->getUserIndex() == kOwnerBody) {
    auto* body = static_cast<Rigidbody*>(owner);
    hit.rigidbody = body;
    hit.collider = body->ColliderOfChild(child);
  } else {
    auto* collider = static_cast<Collider*>(owner);
    hit.collider = collider;
    hit.rigidbody = collider->attachedRigidbody();
  }
  return hit;
}

int ChildOf(const btCollisionWorld::LocalRayResult& result) {
  return result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
}

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(btVector3 from, btVector3 to, std::uint32_t mask) : ClosestRayResultCallback(from, to), mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    child = ChildOf(result);  // Bullet only offers hits nearer than the nearest so far
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  std::uint32_t mask;
  int child = -1;
};

struct EveryRay : btCollisionWorld::AllHitsRayResultCallback {
  EveryRay(btVector3 from, btVector3 to, std::uint32_t mask) : AllHitsRayResultCallback(from, to), mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    children.push_back(ChildOf(result));
    return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  std::uint32_t mask;
  std::vector<int> children;
};

// The ray as a finite segment; false when there is no direction or no length to cast.
bool Segment(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
  const float size = glm::length(direction);
  if (!(size > 1e-12f) || !(maxDistance > 0)) return false;
  unit = direction / size;
  length = std::min(maxDistance, kLongestRay);
  return true;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  Vector3 unit;
  float length;
  if (!Segment(direction, maxDistance, unit, length)) return false;
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Flush();
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  NearestRay callback(from, to, layerMask);
  physics.bt().rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  hit = MakeHit(callback.m_collisionObject, callback.child, origin, unit, callback.m_closestHitFraction, length,
                callback.m_hitNormalWorld);
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  Vector3 unit;
  float length;
  if (!Segment(direction, maxDistance, unit, length)) return hits;
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Flush();
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  EveryRay callback(from, to, layerMask);
  physics.bt().rayTest(from, to, callback);
  hits.reserve(static_cast<std::size_t>(callback.m_collisionObjects.size()));
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i)
    hits.push_back(MakeHit(callback.m_collisionObjects[i], callback.children[static_cast<std::size_t>(i)], origin,
                           unit, callback.m_hitFractions[i], length, callback.m_hitNormalWorld[i]));
  return hits;
}

bool Physics::RaycastDown(Vector3 origin, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  return Raycast(origin, Vector3(0, -1, 0), hit, maxDistance, layerMask);
}

Vector3 Physics::gravity() { return FromBt(PhysicsWorld::Get().bt().getGravity()); }

void Physics::SetGravity(Vector3 metresPerSecond2) {
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.bt().setGravity(ToBt(metresPerSecond2));
  // Each body holds its own copy of gravity.
  btCollisionObjectArray& objects = physics.bt().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->getUserIndex() == kOwnerBody)
      static_cast<Rigidbody*>(OwnerOf(objects[i]))->SetUseGravity(
          static_cast<Rigidbody*>(OwnerOf(objects[i]))->useGravity());
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

int Physics::collisionObjectCount() { return PhysicsWorld::Get().objectCount(); }

}  // namespace rl
