// Ray casts: the nearest hit, every hit and straight down, through Bullet's ray tests.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace rl {

using namespace physics_detail;

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

namespace {

// Ray lengths are capped so an "infinite" ray stays a finite segment for Bullet.
constexpr float kLongestRay = 100000;

// A ray as the finite segment Bullet tests.
struct Segment {
  Vector3 origin, unit;
  float length = 0;
  btVector3 from, to;
};

// The ray as a segment, with the world brought up to date for it; false when there is no
// direction or no length to cast.
bool MakeSegment(Vector3 origin, Vector3 direction, float maxDistance, Segment& ray) {
  const float size = glm::length(direction);
  if (!(size > 1e-12f) || !(maxDistance > 0)) return false;
  ray.origin = origin;
  ray.unit = direction / size;
  ray.length = std::min(maxDistance, kLongestRay);
  ray.from = ToBt(origin);
  ray.to = ToBt(origin + ray.unit * ray.length);
  PhysicsWorld::Get().Flush();
  return true;
}

// Fills a hit from what Bullet found: the collider is the standalone one, or a body's child.
RaycastHit MakeHit(const btCollisionObject* object, int child, const Segment& ray, float fraction,
                   const btVector3& normal) {
  RaycastHit hit;
  hit.distance = fraction * ray.length;
  hit.point = ray.origin + ray.unit * hit.distance;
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

// The nearest hit; with `skipped`, its object tree is left out before Bullet tests any shape.
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(btVector3 from, btVector3 to, std::uint32_t mask, const GameObject* skipped)
      : ClosestRayResultCallback(from, to), mask(mask), skipped(skipped) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return Blocks(object, mask) && !(skipped && PartOf(object, *skipped));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    child = ChildOf(result);  // Bullet only offers hits nearer than the nearest so far
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  std::uint32_t mask;
  const GameObject* skipped;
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

// The nearest hit along a ray, leaving out `skipped`'s object tree when given.
bool Nearest(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             const GameObject* skipped) {
  Segment ray;
  if (!MakeSegment(origin, direction, maxDistance, ray)) return false;
  NearestRay callback(ray.from, ray.to, layerMask, skipped);
  PhysicsWorld::Get().bt().rayTest(ray.from, ray.to, callback);
  if (!callback.hasHit()) return false;
  hit = MakeHit(callback.m_collisionObject, callback.child, ray, callback.m_closestHitFraction,
                callback.m_hitNormalWorld);
  return true;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  return Nearest(origin, direction, hit, maxDistance, layerMask, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  Segment ray;
  if (!MakeSegment(origin, direction, maxDistance, ray)) return hits;
  EveryRay callback(ray.from, ray.to, layerMask);
  PhysicsWorld::Get().bt().rayTest(ray.from, ray.to, callback);
  hits.reserve(static_cast<std::size_t>(callback.m_collisionObjects.size()));
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i)
    hits.push_back(MakeHit(callback.m_collisionObjects[i], callback.children[static_cast<std::size_t>(i)], ray,
                           callback.m_hitFractions[i], callback.m_hitNormalWorld[i]));
  return hits;
}

bool Physics::RaycastDown(Vector3 origin, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  return Raycast(origin, Vector3(0, -1, 0), hit, maxDistance, layerMask);
}

bool Physics::RaycastDown(Vector3 origin, const GameObject& skipped, RaycastHit& hit, float maxDistance,
                          std::uint32_t layerMask) {
  return Nearest(origin, Vector3(0, -1, 0), hit, maxDistance, layerMask, &skipped);
}

}  // namespace rl
