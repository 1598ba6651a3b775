#include "player/AS_ActionCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/console/Names.h"
#include "player/ActionPreset.h"

using namespace rl;

float AS_ActionCamera::initialFixedTimeStep = 1;

namespace {

// Every camera of the running scene, in object order, including switched-off ones: the
// takeover must bring back the ones that were off as off.
std::vector<Camera*> SceneCameras() { return World::Current().FindObjectsOfType<Camera>(true); }

}  // namespace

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
  CameraRestore();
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
  if (now >= slowtimeTemp + SlowTimeDuration) timeScaleTarget = 1;

  if (cameraTemp) {
    const Camera* own = GetComponent<Camera>();
    for (const Ref<Camera>& camera : cams)
      if (camera && camera.get() != own) camera->SetEnabled(false);
  }
}

void AS_ActionCamera::FixedUpdate() {
  if (!InAction) return;
  const float step = Time::fixedDeltaTime();
  Transform& self = transform();
  if (ObjectTarget) PositionLookAt = ObjectTarget->transform().position();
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
