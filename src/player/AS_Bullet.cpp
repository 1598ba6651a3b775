/*
 * Flies one rifle bullet and decides by rays what it strikes. The launch takes its figures from
 * the rifle and then from the kill-camera preset, tries the short hit ray and, only if that met
 * nothing, looks far ahead for hit zones. Each frame casts the hit ray before the detection ray,
 * while the physics step steers a locked bullet. The zone's focus point is written before the
 * preset is told of a strike or detection, because the preset places the camera by it.
 */
#include "player/AS_Bullet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/Rendering.h"
#include "platform/store/Prefs.h"
#include "player/AS_ActionCamera.h"
#include "player/AS_BulletHiter.h"
#include "player/ActionPreset.h"
#include "player/ImpactSurface.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

// The rows of kBallistics are filled by position, so swapping two fields here would exchange their
// values without a compile error.
struct BallisticsRow {
  int rifle;
  float forceShoot;
  int hitForce;
  float firstRaylength;
};
constexpr BallisticsRow kBallistics[] = {
    {1, 300, 200, 1000},  {2, 400, 250, 1200},  {3, 500, 300, 1400},  {4, 800, 350, 1500},
    {5, 1200, 400, 1700}, {6, 1500, 500, 2000}, {7, 2000, 650, 2500},
};

}  // namespace

bool BelongsToTerrain(const Collider& collider) {
  return dynamic_cast<const TerrainCollider*>(&collider) != nullptr ||
         collider.GetComponent<Terrain>() != nullptr;
}

// Copies the matching row into the caller's variables. Rifle 4, for example, gives a push of 800,
// a hit force of 350 and a launch ray of 1500.
bool AS_Bullet::Ballistics(int rifleNumber, float& forceShoot, int& hitForce, float& firstRaylength) {
  for (const BallisticsRow& row : kBallistics) {
    if (row.rifle != rifleNumber) continue;
    forceShoot = row.forceShoot;
    hitForce = row.hitForce;
    firstRaylength = row.firstRaylength;
    return true;
  }
  return false;
}

// Copies list their fields by hand: a field left out starts at its default from the class, which
// is what flight state needs. A new scene value must be added here, or launched bullets would lose
// it.
AS_Bullet::AS_Bullet(const AS_Bullet& other)
    : Component(other),
      ParticleHit(other.ParticleHit),
      ForceShoot(other.ForceShoot),
      LifeTime(other.LifeTime),
      HitForce(other.HitForce),
      HitCountMax(other.HitCountMax),
      DestroyWhenHit(other.DestroyWhenHit),
      BulletRaylength(other.BulletRaylength),
      RunningRaylength(other.RunningRaylength),
      FirstRaylength(other.FirstRaylength),
      TargetLocked(other.TargetLocked) {}

// ---- lifecycle ----

void AS_Bullet::Start() {
  // A rifle number without a row keeps the scene values. This runs before the preset is asked, so
  // with a preset the launch ray of the table is replaced by the preset's own.
  Ballistics(Prefs::GetInt(keys::Gun), ForceShoot, HitForce, FirstRaylength);

  if (AS_ActionCamera* killCamera = AS_ActionCamera::Find()) {
    if (AS_ActionPreset* preset = killCamera->GetPresets()) {
      actionPreset = preset;
      // The camera must be found first, since the preset kinds do nothing in Shoot without it.
      preset->Initialize();
      preset->Shoot(this);
      BulletRaylength = preset->BulletRaylength;
      RunningRaylength = preset->RunningRaylength;
      FirstRaylength = preset->FirstRaylength;
    }
  }

  // A strike at point-blank range needs no launch detection. In that case the hit ray has already
  // moved the bullet, so pointShoot holds the struck point and not the muzzle.
  if (!RayShoot(true)) FirstDetectTarget();
  pointShoot = transform().position();
  if (auto* body = GetComponent<Rigidbody>()) body->AddForce(transform().forward() * ForceShoot, ForceMode::Force);
  // A bullet that strikes nothing ends here without OnBulletDestroy being called; the kill camera
  // watches ObjectBullet for that case.
  Destroy(&gameObject(), static_cast<float>(LifeTime));
  SetRendererShown(false);
}

void AS_Bullet::Update() {
  if (!hited) {
    RayShoot(false);
    // A bullet that finished on this frame's hit looks no further.
    if (!hited) RunningDetectTarget();
  }

  // With no target found at launch the kill camera must not ride along with this bullet.
  if (AS_ActionPreset* preset = actionPreset.get(); preset && hitcount >= targetcount)
    if (AS_ActionCamera* killCamera = preset->ActionCam.get()) killCamera->ObjectFollowing.reset();

  // Visible only once clear of the player's eye.
  if (Camera* eye = Camera::main();
      eye && glm::distance(eye->transform().position(), transform().position()) > 5)
    SetRendererShown(true);
}

// Homing turns the bullet toward its aim point and redirects its velocity without changing the
// speed. It stops at the first processed hit, which clears both the lock and the target.
void AS_Bullet::FixedUpdate() {
  if (!TargetLocked) return;
  auto* body = GetComponent<Rigidbody>();
  GameObject* target = targetLookat.get();
  if (!body || !target) return;
  // The offset was measured in world axes at detection, so the aim point follows the target as it
  // moves but does not turn with it.
  const Vector3 aim = target->transform().position() + targetLookatOffset;
  const Vector3 toAim = aim - transform().position();
  // On top of the aim point there is no direction left to turn to.
  if (glm::length(toAim) < 1e-6f) return;
  transform().SetRotation(LookRotation(toAim));
  body->SetVelocity(transform().forward() * glm::length(body->velocity()));
}

// ---- rays ----

bool AS_Bullet::Skipped(const GameObject& object) const {
  // Sharing a tag is enough to be passed through, so the bullet's tag must differ from that of
  // everything it should strike.
  return object.tag == "Player" || object.tag == gameObject().tag;
}

// Compares object identity, so an object with several colliders is processed once per bullet.
bool AS_Bullet::AlreadyHit(const GameObject& object) const {
  return std::any_of(objectHittedList.begin(), objectHittedList.end(),
                     [&](const Ref<GameObject>& seen) { return seen.get() == &object; });
}

bool AS_Bullet::RayShoot(bool first) {
  const Vector3 origin = transform().position();
  const Vector3 forward = transform().forward();
  // Shrinks in slow motion, as the bullet covers less ground per frame; but always reaches as
  // far as the bullet's next physics step carries it (at least the speed its launch push gives
  // it, which it has not had yet at launch), or the best rifle's bullet, which flies a little
  // more than the ray's length a step, would step over a head between two rays.
  float length = std::max(BulletRaylength * Time::timeScale(), 0.5f);
  // Example: a push of 2000 on a mass of 0.1 with a step of 0.02 s gives 400 units a second, or 8
  // a step. At time scale 0.1 a ray of 20 shrinks to 2, and this raises it to 8.
  if (const auto* body = GetComponent<Rigidbody>()) {
    const float speed = std::max(glm::length(body->velocity()), ForceShoot * Time::fixedDeltaTime() / body->mass());
    length = std::max(length, speed * Time::fixedDeltaTime());
  }
  bool processed = false;
  std::optional<RaycastHit> missed;  // the nearest struck object without a hit zone: it shows a puff

  for (const RaycastHit& hit : Physics::RaycastAll(origin, forward, length, RayMask())) {
    Collider* collider = hit.collider.get();
    if (!collider) continue;
    GameObject& struck = collider->gameObject();
    if (Skipped(struck) || AlreadyHit(struck)) continue;
    processed = true;

    targetLookat.reset();
    TargetLocked = false;
    objectHittedList.emplace_back(&struck);
    // The next ray starts from here. The hits of this ray are unaffected, as origin and forward
    // were read before the loop.
    transform().SetPosition(hit.point);

    if (Rigidbody* body = hit.rigidbody.get())
      body->AddForceAtPosition(forward * static_cast<float>(HitForce), hit.point, ForceMode::Force);

    if (AS_BulletHiter* zone = struck.GetComponent<AS_BulletHiter>()) {
      // Must precede TargetHited, which may place the camera by this offset.
      zone->PositionFocusOffset = hit.point - struck.transform().position();
      PlaceEffect(zone->ParticleHit.get(), hit);
      // A launch strike does not call TargetHited, so the preset starts no camera move for it;
      // cameraLook also rules out a later running detection.
      if (first) {
        cameraLook = true;
      } else if (AS_ActionPreset* preset = actionPreset.get()) {
        preset->TargetHited(&struck, this, zone);
      }
      zone->OnHit(hit, *this);
      Destroy(&gameObject());  // at the end of the frame: the rest of this ray still counts
    } else {
      PlaceEffect(ParticleHit.get(), hit);
      if (!missed || hit.distance < missed->distance) missed = hit;
    }

    // There is no break: once finished, the bullet still processes the remaining colliders on this
    // ray.
    if (DestroyWhenHit || hitcount >= HitCountMax || BelongsToTerrain(*collider)) hited = true;
  }

  if (missed) ImpactSurface::Show(*missed, forward);
  if (hited) {
    // Comes after the loop so that a TargetHited call has already set HitTarget, which tells the
    // preset to leave the view with the camera.
    if (AS_ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
    Destroy(&gameObject());
  }
  return processed;
}

// Counts hit zones along the whole ray, including those behind other colliders. Each one
// overwrites the homing target, so the last in the returned order stays.
void AS_Bullet::FirstDetectTarget() {
  targetcount = 0;
  const Vector3 origin = transform().position();
  const Vector3 forward = transform().forward();
  for (const RaycastHit& hit : Physics::RaycastAll(origin, forward, FirstRaylength, RayMask())) {
    Collider* collider = hit.collider.get();
    if (!collider || Skipped(collider->gameObject())) continue;
    AS_BulletHiter* zone = collider->GetComponent<AS_BulletHiter>();
    if (!zone) continue;
    targetcount += 1;
    Detect(hit, *zone);
    if (AS_ActionPreset* preset = actionPreset.get()) preset->FirstDetected(&collider->gameObject(), this, zone);
  }
}

void AS_Bullet::RunningDetectTarget() {
  RaycastHit hit;
  if (!Physics::Raycast(transform().position(), transform().forward(), hit, RunningRaylength, RayMask())) return;
  Collider* collider = hit.collider.get();
  // A skipped collider leaves cameraLook unset, so the detection is tried again next frame.
  if (!collider || Skipped(collider->gameObject()) || cameraLook) return;
  cameraLook = true;  // once per bullet, whatever was struck
  AS_BulletHiter* zone = collider->GetComponent<AS_BulletHiter>();
  if (!zone) return;
  Detect(hit, *zone);
  if (AS_ActionPreset* preset = actionPreset.get()) preset->TargetDetected(&collider->gameObject(), this, zone);
}

// Stores the same offset twice: in the zone for the camera, and in the bullet for homing.
void AS_Bullet::Detect(const RaycastHit& hit, AS_BulletHiter& zone) {
  GameObject& target = zone.gameObject();
  zone.PositionFocusOffset = hit.point - target.transform().position();
  targetLookat = &target;
  targetLookatOffset = zone.PositionFocusOffset;
}

// ---- looks ----

void AS_Bullet::PlaceEffect(const GameObject* effect, const RaycastHit& hit) const {
  Collider* collider = hit.collider.get();
  if (!effect || !collider) return;
  const Rigidbody* body = hit.rigidbody.get();
  const GameObject& struck = body ? body->gameObject() : collider->gameObject();
  GameObject* copy = Instantiate(*effect);
  copy->transform().SetPosition(hit.point);
  copy->transform().SetRotation(struck.transform().rotation());
  // On the ground the effect stands out of the surface; elsewhere it carries on with the shot.
  copy->transform().SetRotation(LookRotation(BelongsToTerrain(*collider) ? hit.normal : transform().forward()));
  // Activated only once placed, so a copy of an inactive template first appears at the hit point.
  copy->SetActive(true);
  Destroy(copy, 5);
}

void AS_Bullet::SetRendererShown(bool shown) {
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(shown);
}
