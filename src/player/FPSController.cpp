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
// Capped at 1 so that a long physics step lands on the target instead of overshooting it.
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

  if (aimPending_) {
    TurnToward(aimPoint_);
    aimPending_ = false;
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

// ---- frame: turning toward an aimed point ----

namespace {
struct YawPitch {
  float yaw, pitch;  // degrees
};
// The yaw and pitch, pitch clamped to [minimum, maximum], that turn `eyeForward` (the eye's
// forward axis in the look's frame before any turn) along the unit direction `want`: the pitch
// about −X first, as the look applies it, then the yaw about +Y.
YawPitch TurnOnto(Vector3 eyeForward, Vector3 want, float minimum, float maximum) {
  // The pitch gives the turned axis the wanted height; the yaw leaves the height alone.
  const float reach = std::hypot(eyeForward.y, eyeForward.z);
  const float tilt = std::atan2(eyeForward.y, eyeForward.z);
  const float height = reach > 1e-6f ? std::clamp(want.y / reach, -1.0f, 1.0f) : 0.0f;
  const float pitch = std::clamp(glm::degrees(std::asin(height) - tilt), minimum, maximum);
  const Vector3 pitched = AngleAxis(pitch, Vector3(-1, 0, 0)) * eyeForward;
  const float yaw = glm::degrees(std::atan2(want.x, want.z) - std::atan2(pitched.x, pitched.z));
  return {std::remainder(yaw, 360.0f), pitch};
}
}  // namespace

void FPSController::TurnToward(Vector3 point) {
  // The kick is taken out, so the view stays where it is put; the roll kick never moved the
  // forward axis, but its decay goes with the kick.
  stunY = 0;
  localCameraRotationOffset = {0, 0, 0};
  mouseDirection = {0, 0};

  Transform& body = transform();
  const Transform* parent = body.parent();
  const Quaternion frame = (parent ? parent->rotation() : Quaternion(1, 0, 0, 0)) * originalRotation;
  const Quaternion turned = body.rotation();
  // Where the eye rides on the body and where it looks, in the body's own frame: the eye sits
  // above the feet the look turns about, so it moves as the look pitches.
  Vector3 eyeOffset{0, 0, 0};
  Vector3 eyeForward{0, 0, 1};
  if (const Camera* eye = FPSCamera.get()) {
    eyeOffset = glm::inverse(turned) * (eye->transform().position() - body.position());
    eyeForward = glm::inverse(turned) * eye->transform().forward();
  }
  const Vector3 toPoint = glm::inverse(frame) * (point - body.position());

  // The eye's place depends on the turn being sought: a few rounds settle it, each closer by
  // about the eye's height over the distance to the point.
  Quaternion look = glm::inverse(frame) * turned;
  YawPitch turn{rotationX, rotationY};
  for (int round = 0; round < 8; ++round) {
    const Vector3 fromEye = toPoint - look * eyeOffset;
    if (glm::length(fromEye) < 1e-4f) break;
    turn = TurnOnto(eyeForward, glm::normalize(fromEye), minimumY, maximumY);
    look = AngleAxis(turn.yaw, kUp) * AngleAxis(turn.pitch, Vector3(-1, 0, 0));
  }
  // This frame's look adds the scope's sway on top of the carried angles.
  rotationXtemp = turn.yaw - noisedeltaX * breathHolderVal;
  rotationYtemp = turn.pitch - noisedeltaY * breathHolderVal;
}

// ---- physics step: camera bob and roll ----

void FPSController::FixedUpdate() {
  // This is half the motor's speed, so the thresholds below mean 12 and 2 metres per second. The
  // default walk of 6 gives 3, the slower bob.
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
  // The vertical wave runs at twice the sideways rate, two bobs to one sway. At rest f is 0, the
  // cosine is 1 and the camera settles 0.3 above its saved position.
  const Vector3 target = localCameraPositionTemp +
                         Vector3(a * 0.2f * std::sin(5 * f * t), a * 0.3f * std::cos(10 * f * t), 0);
  Transform& camera = eye->transform();
  camera.localPosition = glm::mix(camera.localPosition, target, Blend(3 * step));
  // The roll kick is added in Euler degrees to the saved start angles, so the camera returns to
  // that pose as the kick decays.
  const Quaternion aim = Euler(EulerAngles(localCameraRotationTemp) + localCameraRotationOffset);
  camera.localRotation = glm::slerp(camera.localRotation, aim, Blend(3 * step));
}

// ---- operations ----

void FPSController::Aim(Vector2 drag) { mouseDirection = drag; }
void FPSController::Holdbreath(float value) { breathHolderValtarget = value; }
void FPSController::Stun(float value) { stunY = value; }
void FPSController::CameraForceRotation(Vector3 axis) { localCameraRotationOffset = axis; }

void FPSController::AimAt(Vector3 point) {
  aimPoint_ = point;
  aimPending_ = aimed_ = true;
}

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
    // A length of 0.5 becomes 0.25, while 1 or more gives 1. The test above keeps a zero input
    // from being divided by its length.
    move = move / length * (eased * eased);
  }
  // The motor does not clear this direction, so stopping takes a call with a zero vector.
  if (CharacterMotor* m = motor.get()) m->inputMoveDirection = transform().rotation() * move;
}

Vector2 FPSController::DegreesPerDragPixel() const {
  return Vector2(sensitivityX * sensitivityXMult, sensitivityY * sensitivityYMult) * look::DegreesPerDragPixel();
}

void FPSController::RegisterNames(NameRegistry& names) {
  names.AddInstanceField("FPSController.rotationX", &Instance, &FPSController::rotationX);
  names.AddInstanceField("FPSController.rotationY", &Instance, &FPSController::rotationY);
  names.Add("FPSController.aimError", [] {
    const FPSController* look = Instance.get();
    const Camera* eye = look ? look->FPSCamera.get() : nullptr;
    if (!look || !eye || !look->aimed_) return std::string("none");
    const Vector3 toPoint = look->aimPoint_ - eye->transform().position();
    if (glm::length(toPoint) < 1e-4f) return std::string("none");
    const float cosine = std::clamp(glm::dot(eye->transform().forward(), glm::normalize(toPoint)), -1.0f, 1.0f);
    return FormatValue(glm::degrees(std::acos(cosine)));
  });
}
