#pragma once
// Vectors, rotations, rectangles and colours for the engine and the game.
// The world is Y-up, +X right, +Z forward. Angles given to these helpers are in degrees.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace rl {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Axes
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kForward{0, 0, 1};

// Rotations
Quaternion AngleAxis(float degrees, Vector3 axis);      // rotation of `degrees` about `axis`
Quaternion Euler(Vector3 degrees);                      // yaw about Y, pitch about X, roll about Z (applied Z, X, Y)
Vector3 EulerAngles(Quaternion rotation);               // inverse of Euler, each angle in [0, 360)

// Looking
// The rotation whose forward (+Z) points along `forward` and whose up leans towards `up`:
// LookRotation(+X) turns right, a forward with +Y in it looks up. Looking straight along `up`,
// the roll is taken from the world's forward instead. A `forward` of about zero length
// (squared length below kNoDirectionSquared) gives no rotation.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
// As above with the world's up, but a `forward` of about zero length keeps `current` (a camera
// on its target, an animal at its goal: no NaN, no snap to the world's forward).
Quaternion LookRotation(Vector3 forward, Quaternion current);
// A turn about Y only, facing `direction` seen from above (its height ignored): what walks on
// the ground uses it. Without a horizontal part, keeps the heading of `current`, upright.
Quaternion YawLookRotation(Vector3 direction, Quaternion current = Quaternion(1, 0, 0, 0));

// Blending and stepping
// From `a` towards `b` by `t`, clamped to 0..1: Slerp(a, b, dt * rate) eases at `rate` per second.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);            // a + (b - a) * t, t clamped to 0..1
float Lerp(float a, float b, float t);                  // likewise for numbers
// `current` moved straight towards `target` by at most `maxDelta` (never past it; a
// negative `maxDelta` moves away).
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

// Comparing
// The engine's equality of positions and directions: the squared distance is below
// kVectorEqualitySquared (about 1e-5 in distance), so float noise from a round trip through
// matrices still counts as the same point. Vectors' own == compares exactly.
inline constexpr float kVectorEqualitySquared = 9.99999944e-11f;
bool NearlyEqual(Vector3 a, Vector3 b);
// Squared length below which a vector has no direction to look along.
inline constexpr float kNoDirectionSquared = 1e-12f;

// An axis-aligned rectangle: x, y of its first corner, then its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 point) const {  // bounds inclusive
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool operator==(const Rect&) const = default;
};

// A colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{1, 1, 1, 1};

// A full 32-bit avalanche: each input bit flips about half of the output's, so the hashes of
// neighbouring lattice points of a noise are unrelated.
constexpr std::uint32_t MixBits(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

}  // namespace rl
