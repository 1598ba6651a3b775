#pragma once
// A hit zone that wounds a damageable body: each strike takes `damage` points from `body` and
// leaves it the bullet's push, which its ragdoll receives if the strike kills it. Shooting-range
// dummies carry these; the animals use their own zones.

#include "player/AS_BulletHiter.h"

class Status;

class DamageZone : public AS_BulletHiter {
 public:
  // Scene values
  rl::Ref<Status> body;  // the body this zone belongs to
  int damage = 50;       // points one strike takes
  float push = 60;       // newton-seconds along the bullet's flight, given to the ragdoll's root

  void OnHit(const rl::RaycastHit& hit, AS_Bullet& bullet) override;  // sounds, then the damage
  void RemapReferences(const rl::CopyMap& copies) override;
};
