/*
 * Turns the events of a bullet's flight into kill-camera moves. The base behaviour records on the
 * camera that a target was detected or struck, and gives the view back when a detected target is
 * missed. Each kind adds its own cuts, takeover and slow motion, and then calls the base.
 * Initialize has to come before the other calls, because they do nothing without a camera. The
 * flag `locked` remembers between events that a kind has already placed the camera for this
 * bullet, so the impact need not cut again.
 */
#include "player/ActionPreset.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Rendering.h"
#include "player/AS_Bullet.h"
#include "player/AS_BulletHiter.h"

using namespace rl;

namespace {

Vector3 PositionOf(const Component* component) { return component->transform().position(); }

// The camera spot stands this far from the struck point at most (a bear's or a stag's body
// fills the view from there) and this near at least (clear of a rabbit's fur).
constexpr float kFarthestSpot = 5.0f;
// Applied last in SpotDistance, so it wins over the wanted picture share for small parts.
constexpr float kNearestSpot = 1.5f;
// The part shot should fill about this share of the kill camera's picture height.
constexpr float kPartOfPicture = 0.4f;

// Turns `transform` to look from where it stands at `point`.
void LookAt(Transform& transform, Vector3 point) {
  transform.SetRotation(LookRotation(point - transform.position(), transform.rotation()));
}

}  // namespace

// ---- base behaviour ----

void AS_ActionPreset::Initialize() { ActionCam = AS_ActionCamera::Find(); }

void AS_ActionPreset::Shoot(AS_Bullet*) {}

// Only marks the camera and starts no takeover; a kind that wants one does it before calling this.
// Without a zone the root is cleared, so none is left over from an earlier target.
void AS_ActionPreset::FirstDetected(GameObject*, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  ActionCam->Detected = true;
  ActionCam->ObjectTargetRoot = zone ? zone->RootObject : nullptr;
  // The camera watches this bullet so that it can hand the view back if the shot misses.
  ActionCam->ObjectBullet = bullet ? &bullet->gameObject() : nullptr;
}

void AS_ActionPreset::TargetDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  // The qualified name keeps this from dispatching to a kind's own FirstDetected, which would, for
  // example, clear `locked` again in AP_BulletFollowPreset.
  AS_ActionPreset::FirstDetected(target, bullet, zone);
}

// Setting HitTarget makes the OnBulletDestroy that follows return early, so the impact shot is not
// cut short.
void AS_ActionPreset::TargetHited(GameObject*, AS_Bullet*, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  ActionCam->HitTarget = true;
  ActionCam->ObjectTargetRoot = zone ? zone->RootObject : nullptr;
}

void AS_ActionPreset::OnBulletDestroy() {
  if (!ActionCam || ActionCam->HitTarget) return;
  // This is a target for the easing, so time speeds up gradually and does not jump.
  ActionCam->timeScaleTarget = 1;
  // A detected target was missed: the view comes back at once.
  if (ActionCam->Detected) ActionCam->ClearTarget();
}

RaycastHit AS_ActionPreset::PositionOnTerrain(Vector3 position) const {
  RaycastHit hit;
  if (Terrain::activeTerrain() && Physics::RaycastDown(position, hit)) return hit;
  // Clears whatever the failed ray may have left, so that only the point carries a value.
  hit = RaycastHit{};
  hit.point = position;
  return hit;
}

Vector3 AS_ActionPreset::TerrainFloor(Vector3 position) const {
  // The ray starts 100 units up so that a spot below the surface still meets it from above. With
  // the surface at 15, a spot at 12 is raised to 16, while one at 15.2 stays where it is.
  const Vector3 ground = PositionOnTerrain(position + Vector3(0, 100, 0)).point;
  if (ground.y > position.y) return {position.x, ground.y + 1, position.z};
  return position;
}

// ---- camera moves shared by the kinds ----

float AS_ActionPreset::SpotDistance(const GameObject& target) const {
  const ColliderBounds part = BoundsOf(target);
  // Without a collider the reach is 0, which would clamp to the nearest spot; the farthest is used
  // instead.
  if (!ActionCam || !part.found) return kFarthestSpot;
  // From the part's size and the camera's view: the view's height at distance d is
  // 2 d tan(fov / 2), and the part is about twice its half diagonal across.
  const Camera* view = ActionCam->GetComponent<Camera>();
  const float halfView = std::tan(glm::radians((view ? view->fieldOfView : 60.0f) * 0.5f));
  // With a 60 degree view halfView is about 0.577. A reach of 0.6 gives about 2.6; a reach of 0.3
  // gives 1.3, raised to 1.5; a reach of 1.5 gives 6.5, cut to 5.
  const float distance = part.reach / (kPartOfPicture * halfView);
  return std::clamp(distance, kNearestSpot, kFarthestSpot);
}

Vector3 AS_ActionPreset::SpotForward(const GameObject& target, const AS_BulletHiter* zone) {
  // The animal's own facing: a head's zone nods with the head, the animal does not.
  const GameObject* root = zone ? zone->RootObject.get() : nullptr;
  return (root ? root->transform() : target.transform()).forward();
}

// Puts the camera in front of the animal, measured from the struck or detected point. A target at
// (10, 0, 5) with offset (0, 1, 0), facing (0, 0, 1) at distance 3, gives (10, 1, 8) before the
// ground check. Without a zone the object's own position is used.
void AS_ActionPreset::CutToTarget(GameObject* target, AS_BulletHiter* zone, Vector3 lookAt) {
  if (!ActionCam || !target) return;
  Transform& camera = ActionCam->transform();
  const Transform& at = target->transform();
  const Vector3 focus = zone ? zone->PositionFocusOffset : Vector3(0, 0, 0);
  camera.SetPosition(TerrainFloor(focus + at.position() + SpotForward(*target, zone) * SpotDistance(*target)));
  LookAt(camera, lookAt);
}

// Measures from the bullet, which the hit ray has already moved to the struck point. It looks at
// the middle of the part, so the picture does not depend on where the shot landed.
void AS_ActionPreset::CutToBullet(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam || !target || !bullet) return;
  Transform& camera = ActionCam->transform();
  camera.SetPosition(TerrainFloor(PositionOf(bullet) + SpotForward(*target, zone) * SpotDistance(*target)));
  LookAt(camera, AS_ActionCamera::FramePoint(*target));
}

void AS_ActionPreset::TakeOver(float duration) {
  if (ActionCam) ActionCam->ActionBullet(duration);
}

// The duration is in game seconds, so the wait on screen is longer: 0.034 at scale 0.01 is about
// 3.4 real seconds once the easing has settled.
void AS_ActionPreset::Slow(float timescale, float duration) {
  if (ActionCam) ActionCam->Slowmotion(timescale, duration);
}

// ---- riding along with the bullet ----

void AP_BulletFollowPreset::Shoot(AS_Bullet* bullet) {
  if (!ActionCam) return;
  // The flag lives in the preset, which serves one bullet after another, so each shot must clear
  // it.
  locked = false;
  AS_ActionPreset::Shoot(bullet);
}

void AP_BulletFollowPreset::FirstDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  locked = false;
  // A camera already in action is not taken from what it is showing.
  if (!ActionCam->InAction && bullet) {
    AS_ActionCamera& cam = *ActionCam;
    const Transform& shot = bullet->transform();
    cam.ObjectTarget = &bullet->gameObject();
    cam.ObjectFollowing = &bullet->gameObject();
    // The ride starts up and to the right of the bullet: with right (1, 0, 0) and up (0, 1, 0) the
    // offset is (2, 2, 0), which then eases in.
    cam.PositionOffset = (shot.right() + shot.up()) * 2.0f;
    // Turned before it is moved: standing at the shot's own position, the camera would have no
    // direction to look in.
    LookAt(cam.transform(), shot.position());
    cam.transform().SetPosition(shot.position());
    TakeOver(1);
    Slow(0.3f, 0.5f);
    cam.FollowingReduceMult = 30;
    cam.FollowingMult = 20;
    locked = true;
  }
  AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_BulletFollowPreset::TargetDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  AS_ActionCamera& cam = *ActionCam;
  // The bullet drops ObjectFollowing when its launch ray found no zone, so both conditions are
  // needed to know that the ride is still on.
  if (locked && cam.ObjectFollowing) {
    cam.ObjectTarget = target;
    // Higher rates than at launch pull the camera in tightly behind the bullet as it nears the
    // target.
    cam.FollowingReduceMult = 80;
    cam.FollowingMult = 100;
    Slow(0.3f, 0.2f);
    TakeOver(2);
  } else {
    cam.ObjectTarget = target;
    if (bullet) CutToTarget(target, zone, PositionOf(bullet));
    Slow(0.1f, 0.05f);
    TakeOver(2);
  }
  AS_ActionPreset::TargetDetected(target, bullet, zone);
}

void AP_BulletFollowPreset::TargetHited(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  AS_ActionCamera& cam = *ActionCam;
  cam.ObjectTarget = target;
  // A ride already has its picture and ends shortly after impact; otherwise the camera cuts to the
  // target and lingers in near standstill.
  if (locked && cam.ObjectFollowing) {
    TakeOver(0.2f);
    Slow(0.1f, 0.2f);
  } else {
    CutToBullet(target, bullet, zone);
    TakeOver(1.2f);
    Slow(0.01f, 0.034f);
  }
  // Cleared only after the test above has read it. The struck bullet is removed at the end of the
  // frame, so there is nothing left to ride.
  cam.ObjectFollowing = nullptr;
  AS_ActionPreset::TargetHited(target, bullet, zone);
}

// ---- cutting to the target at impact ----

void AP_FastHit::FirstDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  // Only notes what to look at; this kind takes the view at impact and never slows time.
  if (!ActionCam->InAction) ActionCam->ObjectTarget = target;
  AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_FastHit::TargetHited(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  ActionCam->ObjectTarget = target;
  if (target) CutToTarget(target, zone, AS_ActionCamera::FramePoint(*target));
  TakeOver(1);
  AS_ActionPreset::TargetHited(target, bullet, zone);
}

// ---- cut at detection, near stop at impact ----

void AP_HitSlowPreset::Shoot(AS_Bullet* bullet) {
  if (!ActionCam) return;
  locked = false;
  AS_ActionPreset::Shoot(bullet);
}

void AP_HitSlowPreset::FirstDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  if (!ActionCam->InAction) ActionCam->ObjectTarget = target;
  AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_HitSlowPreset::TargetDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  // When the camera is busy, `locked` stays false, which makes the impact do the cut instead.
  if (!ActionCam->InAction) {
    ActionCam->ObjectTarget = target;
    if (bullet) CutToTarget(target, zone, PositionOf(bullet));
    Slow(0.1f, 0.05f);
    TakeOver(1);
    locked = true;
  }
  AS_ActionPreset::TargetDetected(target, bullet, zone);
}

void AP_HitSlowPreset::TargetHited(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  ActionCam->ObjectTarget = target;
  if (ActionCam->InAction) {
    TakeOver(1.2f);
    Slow(0.01f, 0.034f);
    // After a cut at detection the camera keeps its place, so the view does not jump at impact.
    if (!locked && bullet) CutToTarget(target, zone, PositionOf(bullet));
  } else {
    CutToBullet(target, bullet, zone);
    TakeOver(1.2f);
    Slow(0.01f, 0.034f);
  }
  AS_ActionPreset::TargetHited(target, bullet, zone);
}

// ---- longer slow motion from detection ----

void AP_SlowHitPreset::Shoot(AS_Bullet* bullet) {
  if (!ActionCam) return;
  locked = false;
  AS_ActionPreset::Shoot(bullet);
}

void AP_SlowHitPreset::FirstDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  if (!ActionCam->InAction) ActionCam->ObjectTarget = target;
  AS_ActionPreset::FirstDetected(target, bullet, zone);
}

void AP_SlowHitPreset::TargetDetected(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  if (!ActionCam->InAction) {
    ActionCam->ObjectTarget = target;
    if (bullet) CutToTarget(target, zone, PositionOf(bullet));
    locked = true;
    // Lasts about 10 real seconds if nothing is struck; the impact replaces it with a much shorter
    // request.
    Slow(0.1f, 1);
    TakeOver(1);
  }
  AS_ActionPreset::TargetDetected(target, bullet, zone);
}

void AP_SlowHitPreset::TargetHited(GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) {
  if (!ActionCam) return;
  ActionCam->ObjectTarget = target;
  // Tests Detected, not InAction: the launch ray sets it too, without any cut. Such a bullet
  // arrives here with `locked` false and gets its cut below.
  if (ActionCam->Detected) {
    Slow(0.1f, 0.05f);
    TakeOver(1);
    if (!locked && bullet) CutToTarget(target, zone, PositionOf(bullet));
  } else {
    CutToBullet(target, bullet, zone);
    TakeOver(1.5f);
    Slow(0.01f, 0.05f);
  }
  AS_ActionPreset::TargetHited(target, bullet, zone);
}
