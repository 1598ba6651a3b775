/*
 * Keeps a yaw, a pitch and a distance, and each late update eases the camera toward them and
 * places it behind the target along its own view direction. Init seeds these values from the
 * camera's present pose and creates a target straight ahead if none is set. showAnimal swaps the
 * target and runs Init again, which leaves the idle counters alone, so a spin under way carries
 * on.
 */
#include "player/CameraRotate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "player/LookMath.h"

using namespace rl;

namespace {
// The orbit advances by fixed steps of 0.02 a frame, whatever the frame's length.
constexpr float kStep = 0.02f;

// Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
float UnsignedAngle(Vector3 a, Vector3 b) {
  const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}
}  // namespace

void CameraRotate::Awake() { Instance = this; }

void CameraRotate::Start() {
  started_ = true;
  Init();
}

void CameraRotate::OnEnable() {
  // On the first enable Start does it, once the scene's values are in place.
  if (started_) Init();
}

void CameraRotate::Init() {
  Transform& camera = transform();
  if (!targetObject) {
    GameObject* made = gameObject().world().CreateObject("Cam Target");
    made->transform().localPosition = camera.position() + averageDistance * camera.forward();
    targetObject = made;
  }
  currentDistance = desiredDistance = averageDistance;
  rotation = currentRotation = desiredRotation = camera.rotation();
  xDeg = UnsignedAngle(kRight, camera.right());
  yDeg = UnsignedAngle(kUp, camera.up());
  position = targetObject->transform().position() - (rotation * kForward * currentDistance + targetOffset);
}

void CameraRotate::showAnimal(const std::string& index) {
  int i = 0;
  const char* end = index.data() + index.size();
  const auto [stop, fault] = std::from_chars(index.data(), end, i);
  // The whole text must parse, so "2x" and "" are refused; the range is checked before objs is
  // indexed.
  if (fault != std::errc{} || stop != end || i < 0 || i >= static_cast<int>(objs.size()) || !objs[static_cast<std::size_t>(i)])
    return;
  targetObject = objs[static_cast<std::size_t>(i)];
  Init();
}

void CameraRotate::LateUpdate() {
  if (!targetObject) return;
  Transform& camera = transform();
  idleTimer += kStep;
  if (idleTimer > rotateOnOff && rotateOnOff > 0) {
    // The spin gathers pace: idleSmooth first gains 0.0001 a frame, then more as it grows, up to
    // 1. At 1, xSpeed 200 turns 0.2 degrees a frame.
    idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.0f, 1.0f);
    xDeg += idleSmooth * xSpeed * 0.001f;
  }
  yDeg = look::ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  desiredRotation = Euler({yDeg, xDeg, 0});
  currentRotation = camera.rotation();
  // With zoomDampening 5 the rotation covers 0.02 * 5 * 2 = 0.2 of the gap each frame, the
  // distance below 0.1.
  rotation = glm::normalize(glm::lerp(currentRotation, desiredRotation, kStep * zoomDampening * 2));
  camera.SetRotation(rotation);
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  currentDistance += (desiredDistance - currentDistance) * kStep * zoomDampening;
  position = targetObject->transform().position() - (rotation * kForward * currentDistance + targetOffset);
  camera.SetPosition(position);
}
