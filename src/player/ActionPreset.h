#pragma once
// Kill-camera presets: each decides, for one bullet at a time, how the kill camera reacts to
// the bullet's events (shot, target detected, target struck, bullet gone). The base class
// records detections and hits; the kinds add their own camera moves and slow motion first.

#include "platform/Platform.h"
#include "platform/physics/Physics.h"
#include "player/AS_ActionCamera.h"

class AS_ActionCamera;
class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public rl::Component {
 public:
  // Scene values, handed to each bullet that uses this preset
  float BulletRaylength = 20;    // hit-ray length
  float RunningRaylength = 40;   // running-detection length
  float FirstRaylength = 2000;   // launch-detection length

  rl::Ref<AS_ActionCamera> ActionCam;  // the scene's kill camera, found by Initialize

  // Bullet events (each does nothing while ActionCam is unset)
  virtual void Initialize();                   // finds the scene's kill camera
  virtual void Shoot(AS_Bullet* bullet);       // the bullet was launched
  virtual void FirstDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone);   // launch ray found a zone
  virtual void TargetDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone);  // running ray found a zone
  virtual void TargetHited(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone);     // a zone was struck
  virtual void OnBulletDestroy();              // the bullet finished by a hit

  // Camera placement helpers
  rl::RaycastHit PositionOnTerrain(rl::Vector3 position) const;  // the ground straight below, or `position`
  rl::Vector3 TerrainFloor(rl::Vector3 position) const;          // lifted to at least 1 unit above ground

 protected:
  // Camera moves shared by the kinds
  void CutToTarget(rl::GameObject* target, AS_BulletHiter* zone, rl::Vector3 lookAt);  // in front of the target
  void CutToBullet(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone);  // beside the bullet, facing the target
  float SpotDistance(const rl::GameObject& target) const;  // how far in front of the struck part the camera stands
  static rl::Vector3 SpotForward(const rl::GameObject& target, const AS_BulletHiter* zone);  // the way "in front" points
  void TakeOver(float duration);                   // TimeDuration = duration, then setTarget
  void Slow(float timescale, float duration);      // Slowmotion(timescale, duration)
};

// Rides along with the bullet from the shot when the launch ray finds a target, then closes in
// at impact.
class AP_BulletFollowPreset : public AS_ActionPreset {
 public:
  bool locked = false;  // committed to a view for the current bullet
  void Shoot(AS_Bullet* bullet) override;
  void FirstDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetHited(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
};

// Only cuts to the target at impact, at normal speed.
class AP_FastHit : public AS_ActionPreset {
 public:
  void FirstDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetHited(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
};

// Cuts to the target when the running ray finds it with a brief dip to 0.1, and nearly stops
// time at impact.
class AP_HitSlowPreset : public AS_ActionPreset {
 public:
  bool locked = false;  // committed to a view for the current bullet
  void Shoot(AS_Bullet* bullet) override;
  void FirstDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetHited(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
};

// Cuts at the running detection into a longer slow motion and dips to 0.1 again at impact.
class AP_SlowHitPreset : public AS_ActionPreset {
 public:
  bool locked = false;  // committed to a view for the current bullet
  void Shoot(AS_Bullet* bullet) override;
  void FirstDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetDetected(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
  void TargetHited(rl::GameObject* target, AS_Bullet* bullet, AS_BulletHiter* zone) override;
};
