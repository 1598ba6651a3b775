#include "player/FPSController.h"

#include <algorithm>
#include <cmath>

#include "platform/console/Names.h"
#include "platform/physics/Physics.h"
#include "player/LookDrag.h"
#include "player/LookMath.h"

using namespace rl;

namespace {
// Sway picks whole numbers from -10 to 9, as the scope's wander was tuned with.
float SwayPick() { return static_cast<float>(Random::Range(-10, 10)); }
float Blend(float stepTimes) { return std::clamp(stepTimes, 0.0f, 1.0f); }
}  // namespace

// ---- creation and start ----

void FPSController::Awake() { Instance = this; }

void FPSController::Start() {
  if (!FPSCamera) {
    for (Transform* child : transform().children())
      if (Camera* camera = child->gameObject().GetComponentInChildren<Camera>()) {
        FPSCamera = camera;
        break;
      }
  }
  if (Camera* eye = FPSCamera.get()) {
    localCameraPositionTemp = eye->transform().localPosition;
    localCameraRotationTemp = eye->transform().localRotation;
  }
  motor = GetComponent<CharacterMotor>();
  if (auto* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
  originalRotation = transform().localRotation;
}

// ---- frame: the look ----

void FPSController::Update() {
  // The phone has no cursor to unlock; the desktop window never captures it.
  const float dt = Time::deltaTime();
  if (CharacterMotor* m = motor.get()) m->boost += (1 - m->boost) * dt;
  stunY += (0 - stunY) / 20;

  if (Noise) {
    const float t = Time::time();
    const float r1 = SwayPick(), r2 = SwayPick();
    noisedeltaX += (noiseX * (std::cos(t) * r1 / 5) - noisedeltaX) / 100;
    noisedeltaY += (noiseY * (std::sin(t) * r2 / 5) - noisedeltaY) / 100;
  } else {
    noisedeltaX = noisedeltaY = 0;
  }

  // The turn follows the finger's travel on the reference canvas, not the screen's pixels or the frame rate.
  const Vector2 perPixel = DegreesPerDragPixel();
  rotationX = rotationXtemp + mouseDirection.x * perPixel.x + noisedeltaX * breathHolderVal;
  // GUI y grows downward, so dragging up (negative y) raises the pitch.
  rotationY = rotationYtemp - mouseDirection.y * perPixel.y + noisedeltaY * breathHolderVal;
  if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
  rotationX = look::ClampAngle(rotationX, minimumX, maximumX);
  rotationY = look::ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = look::ClampAngle(rotationYtemp, minimumY, maximumY);

  const Quaternion yaw = AngleAxis(rotationX, kUp);
  const Quaternion pitch = AngleAxis(rotationY + stunY, Vector3(-1, 0, 0));  // positive looks up
  transform().localRotation = originalRotation * yaw * pitch;

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
  rotationXtemp = rotationX;
  rotationYtemp = rotationY;

  const Vector3 euler = transform().eulerAngles();
  rotationDif = euler - lastRotation;
  lastRotation = euler;
}

// ---- physics step: camera bob and roll ----

void FPSController::FixedUpdate() {
  const float v = motor ? motor->speed() / 2 : 0.0f;
  float f = 0, a = 1;
  if (v > 6) {
    f = 1.8f;
    a = 2;
  } else if (v > 1) {
    f = 1;
    a = 1;
  }
  const float step = Time::fixedDeltaTime();
  localCameraRotationOffset = glm::mix(localCameraRotationOffset, Vector3(0, 0, 0), Blend(3 * step));
  Camera* eye = FPSCamera.get();
  if (!eye) return;
  const float t = Time::fixedTime();
  const Vector3 target = localCameraPositionTemp +
                         Vector3(a * 0.2f * std::sin(5 * f * t), a * 0.3f * std::cos(10 * f * t), 0);
  Transform& camera = eye->transform();
  camera.localPosition = glm::mix(camera.localPosition, target, Blend(3 * step));
  const Quaternion aim = Euler(EulerAngles(localCameraRotationTemp) + localCameraRotationOffset);
  camera.localRotation = glm::slerp(camera.localRotation, aim, Blend(3 * step));
}

// ---- operations ----

void FPSController::Aim(Vector2 drag) { mouseDirection = drag; }
void FPSController::Holdbreath(float value) { breathHolderValtarget = value; }
void FPSController::Stun(float value) { stunY = value; }
void FPSController::CameraForceRotation(Vector3 axis) { localCameraRotationOffset = axis; }

void FPSController::HideGun(bool visible) {
  if (Camera* view = GunView.get()) view->SetEnabled(visible);
}

void FPSController::Boost(float mult) {
  if (CharacterMotor* m = motor.get()) m->boost = mult;
}

void FPSController::Jump(bool jump) {
  if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

void FPSController::Move(Vector3 directionVector) {
  direction = directionVector;
  Vector3 move = directionVector;
  const float length = glm::length(move);
  if (length > 0) {
    // Small inputs move gently: the length is squared (and capped at 1).
    const float eased = std::min(1.0f, length);
    move = move / length * (eased * eased);
  }
  if (CharacterMotor* m = motor.get()) m->inputMoveDirection = transform().rotation() * move;
}

Vector2 FPSController::DegreesPerDragPixel() const {
  return Vector2(sensitivityX * sensitivityXMult, sensitivityY * sensitivityYMult) * look::DegreesPerDragPixel();
}

void FPSController::RegisterNames(NameRegistry& names) {
  names.AddInstanceField("FPSController.rotationX", &Instance, &FPSController::rotationX);
  names.AddInstanceField("FPSController.rotationY", &Instance, &FPSController::rotationY);
}
