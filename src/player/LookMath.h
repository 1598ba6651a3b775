#pragma once
// The angle arithmetic that the look controllers and the orbit camera share.

namespace look {

// Wraps an angle below −360 or above 360 once, then clamps it to [min, max] (degrees).
inline float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return angle < min ? min : (angle > max ? max : angle);
}

}  // namespace look
