#pragma once
// The bullet: a rigid body pushed forward at launch, whose hits are decided by rays. Each frame
// it treats every collider on the short stretch ahead as struck; a long ray at launch and a
// medium one each frame look for hit zones early so the kill camera can prepare, and a locked
// bullet homes on the last zone found. Lives on the rifle's inactive bullet template, so every
// launched copy runs its launch in Start, once the rifle has placed and aimed it.

#include <cstdint>
#include <vector>

#include "platform/Platform.h"
#include "platform/physics/Physics.h"

class AS_ActionPreset;
class AS_BulletHiter;

class AS_Bullet : public rl::Component {
 public:
  // Scene values
  rl::Ref<rl::GameObject> ParticleHit;  // impact effect for colliders without a hit zone
  float ForceShoot = 1500;        // launch push (a force over one physics step)
  int LifeTime = 3;               // seconds after which the bullet removes itself
  int HitForce = 3000;            // push given to a struck rigid body
  int HitCountMax = 10;           // with DestroyWhenHit off: hits after which the bullet ends
  bool DestroyWhenHit = true;     // the bullet ends at the first collider it processes
  float BulletRaylength = 20;     // per-frame hit ray, before time scaling
  float RunningRaylength = 40;    // per-frame detection ray
  float FirstRaylength = 2000;    // detection ray cast once at launch
  bool TargetLocked = false;      // homing on; cleared at the first processed hit

  // Flight state
  std::vector<rl::Ref<rl::GameObject>> objectHittedList;  // objects already processed, once each
  rl::Ref<rl::GameObject> targetLookat;       // the target to home on
  rl::Vector3 targetLookatOffset{0, 0, 0};    // aim point on it, relative to its position
  bool hited = false;       // finished: no more rays
  bool cameraLook = false;  // a detection happened: the running detection is no longer cast
  int hitcount = 0;         // nothing raises it; compared with HitCountMax and targetcount
  int targetcount = 0;      // hit zones found by the launch detection
  rl::Ref<AS_ActionPreset> actionPreset;  // the kill-camera preset chosen for this bullet
  rl::Vector3 pointShoot{0, 0, 0};        // position at launch

  // Copies (the rifle launches copies of its template) take the scene values, never the flight state.
  AS_Bullet() = default;
  AS_Bullet(const AS_Bullet& other);

  // Every ray skips layers 2, 4, 26, 27 and 29.
  static constexpr int ignoreWalkThru = -738197525;
  static constexpr std::uint32_t RayMask() { return static_cast<std::uint32_t>(ignoreWalkThru); }

  // Ballistics of a rifle number: false (values untouched) for a number without an entry.
  static bool Ballistics(int rifleNumber, float& forceShoot, int& hitForce, float& firstRaylength);

  // Lifecycle
  void Start() override;        // the launch
  void Update() override;       // hit ray, running detection, camera follow, visibility
  void FixedUpdate() override;  // homing

  // Rays
  bool RayShoot(bool first);    // processes every collider on the hit ray; true if any
  void FirstDetectTarget();     // the launch detection
  void RunningDetectTarget();   // the per-frame detection

 private:
  bool Skipped(const rl::GameObject& object) const;  // "Player" or our own tag
  bool AlreadyHit(const rl::GameObject& object) const;
  void Detect(const rl::RaycastHit& hit, AS_BulletHiter& zone);  // focus and homing on a zone
  void PlaceEffect(const rl::GameObject* effect, const rl::RaycastHit& hit) const;
  void SetRendererShown(bool shown);
};

// Whether a collider is part of the ground: a terrain collider or an object with a Terrain.
bool BelongsToTerrain(const rl::Collider& collider);
