// The ground's collider: a Bullet height field copied from the Terrain's heights.

#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/render/Rendering.h"

namespace rl {

using namespace physics_detail;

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
  // (Widened first: a wasm address has 32 bits.)
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(f.heights.data()));
  key.Add({1, static_cast<float>(f.resolution), f.size, static_cast<float>(f.heights.size()),
           static_cast<float>(address & 0xFFFFFF), static_cast<float>((address >> 24) & 0xFFFFFF),
           static_cast<float>(address >> 48)});
  return key;
}

}  // namespace rl
