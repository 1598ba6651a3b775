#include "player/AS_ActionCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/console/Names.h"
#include "platform/physics/Physics.h"
#include "player/AS_BulletHiter.h"
#include "player/ActionPreset.h"
#include "player/NightVision.h"

using namespace rl;

float AS_ActionCamera::initialFixedTimeStep = 1;

namespace {

// Every camera of the running scene, in object order, including switched-off ones: the
// takeover must bring back the ones that were off as off.
std::vector<Camera*> SceneCameras() { return World::Current().FindObjectsOfType<Camera>(true); }

// How far past its target's far side a bullet must be before the shot counts as a miss: a
// little slack for a target that moves while the bullet goes by.
constexpr float kMissMargin = 1.0f;

// A shape's half extents along the world axes, for a local half size turned and scaled by `linear`.
Vector3 WorldExtents(const glm::mat3& linear, Vector3 localHalf) {
  const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
  return absolute * localHalf;
}

void Include(ColliderBounds& bounds, Vector3 centre, Vector3 extents) {
  if (!bounds.found) {
    bounds.centre = centre;
    bounds.extents = extents;
    bounds.found = true;
    return;
  }
  const Vector3 low = glm::min(bounds.centre - bounds.extents, centre - extents);
  const Vector3 high = glm::max(bounds.centre + bounds.extents, centre + extents);
  bounds.centre = (low + high) * 0.5f;
  bounds.extents = (high - low) * 0.5f;
}

// Every hit zone's bounds under `object`, the animal that the zones belong to.
void IncludeZones(const GameObject& object, ColliderBounds& bounds) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<AS_BulletHiter>()) {
    const ColliderBounds zone = BoundsOf(object);
    if (zone.found) Include(bounds, zone.centre, zone.extents);
  }
  for (const Transform* child : object.transform().children()) IncludeZones(child->gameObject(), bounds);
}

}  // namespace

ColliderBounds BoundsOf(const GameObject& object) {
  ColliderBounds bounds;
  const Matrix4x4 model = object.transform().localToWorldMatrix();
  const glm::mat3 linear(model);
  const Vector3 origin(model * Vector4(0, 0, 0, 1));
  // Switched-off colliders count too: a dead animal's body zone stops bullets no longer, but
  // still marks where its body is.
  for (const Collider* collider : object.GetComponents<Collider>()) {
    if (dynamic_cast<const TerrainCollider*>(collider)) continue;
    const Vector3 centre(model * Vector4(collider->center, 1));
    Vector3 half(0, 0, 0);  // in the object's own axes
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
      half = box->size * 0.5f;
    } else if (const auto* ball = dynamic_cast<const SphereCollider*>(collider)) {
      half = Vector3(ball->radius);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
      half = {capsule->radius, std::max(capsule->height * 0.5f, capsule->radius), capsule->radius};
    }
    Include(bounds, centre, WorldExtents(linear, half));
    const Vector3 scaled(glm::length(linear[0]) * half.x, glm::length(linear[1]) * half.y, glm::length(linear[2]) * half.z);
    bounds.reach = std::max(bounds.reach, glm::length(scaled));
  }
  if (!bounds.found) bounds.centre = origin;
  return bounds;
}

Vector3 AS_ActionCamera::FramePoint(const GameObject& target) { return BoundsOf(target).centre; }

AS_ActionCamera* AS_ActionCamera::Find() { return World::Current().FindObjectOfType<AS_ActionCamera>(); }

AS_ActionPreset* AS_ActionCamera::GetPresets() {
  if (ActionPresets.empty()) return nullptr;
  const int count = static_cast<int>(ActionPresets.size());
  if (PresetIndex != -1 && PresetIndex < count && PresetIndex >= 0) return ActionPresets[PresetIndex].get();
  return ActionPresets[Random::Range(0, count)].get();
}

void AS_ActionCamera::setTarget() {
  timeTemp = Time::time();
  InAction = true;
  CameraActive();
  if (auto* own = GetComponent<Camera>()) own->SetEnabled(true);
  // At night the takeover keeps the goggles' look rather than showing the dark scene bare.
  ShowGoggles(PlayerHadGoggles());
}

void AS_ActionCamera::ActionBullet(float actionduration) {
  TimeDuration = actionduration;
  setTarget();
}

void AS_ActionCamera::Slowmotion(float timescale, float slowduration) {
  timeScaleTarget = timescale;
  SlowTimeDuration = slowduration;
  slowtimeTemp = Time::time();
}

void AS_ActionCamera::TimeSet(float scale) { timeScaleTarget = scale; }

void AS_ActionCamera::CameraActive() {
  // Saved only on the first takeover, so a second shot restores the view of before the first.
  if (cameraTemp) return;
  cams.clear();
  cameraEnabledTemp.clear();
  audiolistenerEnabledTemp.clear();
  for (Camera* camera : SceneCameras()) {
    cams.emplace_back(camera);
    cameraEnabledTemp.push_back(camera->enabled());
    // The engine has no audio listener component: the listener follows the main camera.
    audiolistenerEnabledTemp.push_back(false);
    camera->SetEnabled(false);
  }
  cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
  cameraTemp = false;
  ShowGoggles(false);
  const std::vector<Camera*> found = SceneCameras();
  if (found.empty() || found.size() != cameraEnabledTemp.size()) return;
  for (std::size_t i = 0; i < found.size(); ++i) found[i]->SetEnabled(cameraEnabledTemp[i]);
}

void AS_ActionCamera::ClearTarget() {
  InAction = false;
  Detected = false;
  HitTarget = false;
  ObjectTarget = nullptr;
  ObjectFollowing = nullptr;
  ObjectTargetRoot = nullptr;
  ObjectBullet = nullptr;
  CameraRestore();
}

bool AS_ActionCamera::DetectedTargetMissed() const {
  // Only a shot shown for a detection can miss; a struck target keeps its full takeover.
  if (!InAction || !Detected || HitTarget) return false;
  const GameObject* bullet = ObjectBullet.get();
  // Gone without striking it: its lifetime ran out, or a bullet catcher took it.
  if (!bullet) return true;
  const GameObject* root = ObjectTargetRoot.get();
  if (!root) return false;
  ColliderBounds target;
  IncludeZones(*root, target);
  if (!target.found) target = BoundsOf(*root);
  // Past the target's far side along the flight: its rays, which look only ahead, can no
  // longer strike it.
  const Transform& flight = bullet->transform();
  const Vector3 forward = flight.forward();
  const float ahead = glm::dot(target.centre - flight.position(), forward);
  const float depth = glm::dot(target.extents, glm::abs(forward));
  return ahead + depth + kMissMargin < 0;
}

bool AS_ActionCamera::PlayerHadGoggles() const {
  const Camera* own = GetComponent<Camera>();
  for (std::size_t i = 0; i < cams.size() && i < cameraEnabledTemp.size(); ++i) {
    const Camera* camera = cams[i].get();
    if (!camera || camera == own || !cameraEnabledTemp[i]) continue;
    if (const auto* goggles = camera->GetComponent<NightVision>(); goggles && goggles->enabled()) return true;
  }
  return false;
}

void AS_ActionCamera::ShowGoggles(bool on) {
  if (auto* goggles = GetComponent<NightVision>(); goggles && goggles->enabled() != on) goggles->SetEnabled(on);
}

void AS_ActionCamera::Start() { initialFixedTimeStep = Time::fixedDeltaTime(); }

void AS_ActionCamera::Update() {
  const float scale = Time::timeScale();
  // The frame's time at the scale in force now: a pause set earlier in this frame (scale 0)
  // stays a pause instead of being eased back by the frame's time at the old scale.
  const float frameTime = Time::unscaledDeltaTime() * scale;
  const float eased = scale + (timeScaleTarget - scale) * frameTime * TimeChangeSpeed;
  if (eased >= 0 && eased <= 100) Time::SetTimeScale(eased);
  Time::SetFixedDeltaTime(initialFixedTimeStep * Time::timeScale());

  const float now = Time::time();
  if (InAction && now >= timeTemp + TimeDuration) ClearTarget();
  // A shot that misses what it was shown flying at hands the view back as the takeover's end
  // does, and lets time run at its normal pace again.
  if (DetectedTargetMissed()) {
    timeScaleTarget = 1;
    ClearTarget();
  }
  if (now >= slowtimeTemp + SlowTimeDuration) timeScaleTarget = 1;

  if (cameraTemp) {
    const Camera* own = GetComponent<Camera>();
    for (const Ref<Camera>& camera : cams)
      if (camera && camera.get() != own) camera->SetEnabled(false);
    // Goggles put on or taken off while the kill camera shows are seen through it at once.
    ShowGoggles(PlayerHadGoggles());
  }
}

void AS_ActionCamera::FixedUpdate() {
  if (!InAction) return;
  const float step = Time::fixedDeltaTime();
  Transform& self = transform();
  if (ObjectTarget) PositionLookAt = FramePoint(*ObjectTarget);
  if (ObjectFollowing) {
    const Vector3 followPoint = ObjectFollowing->transform().position() + PositionOffset + PositionFollowOffset;
    PositionOffset = Lerp(PositionOffset, Vector3(0, 0.1f, 0), step * FollowingReduceMult);
    self.SetPosition(Lerp(self.position(), followPoint, step * FollowingMult));
  }
  const Quaternion look = LookRotation(PositionLookAt - self.position(), self.rotation());
  self.SetRotation(Slerp(self.rotation(), look, step * 50));
}

void AS_ActionCamera::RegisterNames(NameRegistry& names) {
  names.AddLiveField("AS_ActionCamera.InAction", &AS_ActionCamera::Find, &AS_ActionCamera::InAction);
  names.AddLiveField("AS_ActionCamera.PresetIndex", &AS_ActionCamera::Find, &AS_ActionCamera::PresetIndex);
}
