#include "platform/math/Math.h"

#include <cmath>

namespace rl {

Quaternion AngleAxis(float degrees, Vector3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 EulerAngles(Quaternion q) {
  // Decompose q = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; row 1, column 2 of a Ry*Rx*Rz matrix is -sin(x).
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = std::fmod(glm::degrees(radians), 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

// ---- looking ----

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const float lengthSquared = glm::dot(forward, forward);
  if (!(lengthSquared >= kNoDirectionSquared)) return Quaternion(1, 0, 0, 0);  // NaN lands here too
  forward /= std::sqrt(lengthSquared);
  up = glm::dot(up, up) >= kNoDirectionSquared ? glm::normalize(up) : kUp;
  // Along the up axis the cross product that gives "right" vanishes; any other reference will do.
  if (std::abs(glm::dot(forward, up)) > 0.9999f) up = std::abs(up.z) < 0.9f ? kForward : kUp;
  // Left-handed: with Y up and Z forward, X is right.
  return glm::quatLookAtLH(forward, up);
}

Quaternion LookRotation(Vector3 forward, Quaternion current) {
  return glm::dot(forward, forward) >= kNoDirectionSquared ? LookRotation(forward, kUp) : current;
}

Quaternion YawLookRotation(Vector3 direction, Quaternion current) {
  Vector3 flat(direction.x, 0, direction.z);
  if (!(glm::dot(flat, flat) >= kNoDirectionSquared)) {
    const Vector3 heading = current * kForward;
    flat = Vector3(heading.x, 0, heading.z);
    if (!(glm::dot(flat, flat) >= kNoDirectionSquared)) return Quaternion(1, 0, 0, 0);
  }
  return AngleAxis(glm::degrees(std::atan2(flat.x, flat.z)), kUp);
}

// ---- blending and stepping ----

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, glm::clamp(t, 0.0f, 1.0f)); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return glm::mix(a, b, glm::clamp(t, 0.0f, 1.0f)); }
float Lerp(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDelta || distance == 0) return target;
  return current + toTarget / distance * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// ---- comparing ----

bool NearlyEqual(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < kVectorEqualitySquared;
}

}  // namespace rl
