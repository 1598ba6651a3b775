// The first-person capsule: its shape and Move, which sweeps it with collide-and-slide.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace rl {

using namespace physics_detail;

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

// The nearest blocking surface a convex shape meets on its way, skipping the capsule's own
// colliders and those below it (the player's rifle, hit boxes): it never collides with itself.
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

}  // namespace rl
