#pragma once
// Vectors, rotations, rectangles and colours for the engine and the game.
// The world is Y-up, +X right, +Z forward. Angles given to these helpers are in degrees.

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

}  // namespace rl
