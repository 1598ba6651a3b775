// Colliders: joining and leaving the world, and the Bullet shape of each kind.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace rl {

using namespace physics_detail;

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

bool Collider::SeenUnchanged() const {
  if (seenLinks_ == 0) return false;
  const Transform* t = &transform();
  for (int i = 0; i < seenLinks_; ++i, t = t->parent()) {
    const SeenLink& link = seen_[static_cast<std::size_t>(i)];
    if (t != link.transform || t->localPosition != link.position || t->localRotation != link.rotation ||
        t->localScale != link.scale)
      return false;
  }
  return t == nullptr;  // the chain still ends at the same root
}

void Collider::RecordSeen(Vector3 scale) {
  seenLinks_ = 0;
  seenScale_ = scale;
  int depth = 0;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (++depth > kSeenDepth) return;  // too deep to remember: posed every step
  for (const Transform* t = &transform(); t; t = t->parent())
    seen_[static_cast<std::size_t>(seenLinks_++)] = {t, t->localPosition, t->localRotation, t->localScale};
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

namespace physics_detail {
// A capsule whose straight part may shrink to nothing (height below two radii makes a ball).
std::unique_ptr<btCollisionShape> UprightCapsule(float radius, float height) {
  radius = std::max(std::abs(radius), 0.001f);
  return std::make_unique<btCapsuleShape>(radius, std::max(height - 2 * radius, 0.0f));
}
}  // namespace physics_detail

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  return UprightCapsule(radius * std::max(scale.x, scale.z), height * scale.y);
}

ShapeValues CapsuleCollider::ShapeKey() const {
  ShapeValues key = Collider::ShapeKey();
  key.Add({radius, height});
  return key;
}

}  // namespace rl
