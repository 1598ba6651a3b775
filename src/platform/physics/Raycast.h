#pragma once
// Ray casts: the nearest hit, every hit, and straight down; layer masks choose what they meet.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace rl {

class GameObject;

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
// Raycast straight down that passes through the colliders of `skipped` and of every object
// below it (its body's compound included): a bird measures its height above the ground from
// inside its own collider. Objects above `skipped` in the hierarchy are still met.
bool RaycastDown(Vector3 origin, const GameObject& skipped, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                 std::uint32_t layerMask = AllLayers);
}  // namespace Physics

}  // namespace rl
