// The physics world on Bullet: one dynamics world for the whole run, the colliders and bodies
// that join it, and the step the engine calls.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <set>

#include "platform/core/Services.h"
#include "platform/core/Transform.h"

namespace rl {

using namespace physics_detail;

namespace physics_detail {

Vector3 WorldScale(const Transform& transform) {
  Vector3 scale = transform.localScale;
  for (const Transform* p = transform.parent(); p; p = p->parent()) scale *= p->localScale;
  return glm::abs(scale);
}

bool Blocks(const btCollisionObject* object, std::uint32_t layerMask) {
  if (!object || !object->hasContactResponse()) return false;
  Component* owner = OwnerOf(object);
  if (!owner) return false;
  const int layer = owner->gameObject().layer;
  return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

bool PartOf(const btCollisionObject* object, const GameObject& root) {
  const Component* owner = OwnerOf(object);
  for (const Transform* t = owner ? &owner->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

ShapeValues WithScale(ShapeValues key, Vector3 scale) {
  key.Add({scale.x, scale.y, scale.z});
  return key;
}

namespace {
bool SamePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) { return a == b && qa == qb; }
}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return ServiceLocator::Get<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld()
    : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  world_.setGravity(btVector3(0, -9.81f, 0));
  // Static bounds are refreshed when their object moves (SyncTransforms), not every step:
  // a scene's thousands of trees and rocks must not cost a step anything.
  world_.setForceUpdateAllAabbs(false);
  world_.getDispatchInfo().m_enableSatConvex = true;  // boxes against triangles: see BoxCollider
}

// ---- membership ----

// Brings every object whose physics components changed up to date.
void PhysicsWorld::Flush() {
  while (!dirty_.empty()) {
    std::vector<Ref<GameObject>> dirty = std::move(dirty_);
    dirty_.clear();
    std::set<GameObject*> done;
    for (const auto& ref : dirty)
      if (GameObject* object = ref.get(); object && done.insert(object).second) Refresh(*object);
  }
}

// Rebuilds one object's collision objects from its enabled colliders and body.
void PhysicsWorld::Refresh(GameObject& object) {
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

void PhysicsWorld::EnsureStandalone(Collider& c, bool hasBody) {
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
  c.seenLinks_ = 0;
  standalone_.push_back(&c);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  if (!c.object_) return;
  Forget(c.object_.get());
  world_.removeCollisionObject(c.object_.get());
  c.object_.reset();
  c.shape_.reset();
  Unlist(standalone_, c);
}

void PhysicsWorld::EnsureBody(Rigidbody& rb, const std::vector<Collider*>& colliders) {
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

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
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

// ---- the step ----

// Static and kinematic poses from their transforms; dynamic bodies moved by hand are placed.
void PhysicsWorld::SyncTransforms() {
  Flush();
  bool changedShape = false;
  for (Collider* c : standalone_) {
    if (c->seenLinks_ > 0 && c->gameObject().isStatic) continue;
    const Transform& t = c->transform();
    const bool unchanged = c->SeenUnchanged();
    const Vector3 scale = unchanged ? c->seenScale_ : t.parent() ? WorldScale(t) : glm::abs(t.localScale);
    ShapeValues key = WithScale(c->ShapeKey(), scale);
    key.Add({c->builtKey_.count > 0 ? c->builtKey_.values[static_cast<std::size_t>(c->builtKey_.count - 1)] : 0.0f});
    if (key != c->builtKey_) {
      MarkDirty(c->gameObject());
      changedShape = true;
      continue;
    }
    if (unchanged) continue;
    c->RecordSeen(scale);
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

void PhysicsWorld::MarkDirtyIfShapesChanged(Rigidbody& rb) {
  const Vector3 scale = WorldScale(rb.transform());
  for (std::size_t i = 0; i + 1 < rb.childKeys_.size() && i < rb.askedColliders_.size(); ++i) {
    Collider* c = rb.askedColliders_[i].get();
    if (!c || WithScale(c->ShapeKey(), scale) != rb.childKeys_[i] || c->isTrigger) {
      MarkDirty(rb.gameObject());
      return;
    }
  }
}

void PhysicsWorld::Step(float seconds) {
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

}  // namespace physics_detail

// The engine's hook: one fixed step of the physics world.
void StepPhysics(float seconds) { PhysicsWorld::Get().Step(seconds); }

// ---- world settings ----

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
