#pragma once
// Colliders: the shapes on scene objects that bodies, rays and the capsule meet. A collider is
// static unless its object has a Rigidbody, which then takes it into its compound.

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace rl {

class Rigidbody;
class Terrain;
namespace physics_detail { class PhysicsWorld; }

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
  // The local poses of the object and its parents when last synced: while none has changed, the
  // step skips the pose maths (a scene's scenery stands still under its groups).
  struct SeenLink {
    const Transform* transform = nullptr;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
  };
  static constexpr int kSeenDepth = 4;  // deeper objects are posed every step
  std::array<SeenLink, kSeenDepth> seen_{};
  int seenLinks_ = 0;                   // 0: nothing seen yet
  Vector3 seenScale_{1, 1, 1};          // the scale the shape was keyed with then
  bool SeenUnchanged() const;           // every link still holds its pose, and the chain ends where it did
  void RecordSeen(Vector3 scale);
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

}  // namespace rl
