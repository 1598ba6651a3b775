#pragma once
// A plain zone: a strike only plays its hit sound (and stops the bullet like any zone).

#include "player/AS_BulletHiter.h"

class Hit_Normal : public AS_BulletHiter {
 public:
  void OnHit(const rl::RaycastHit& hit, AS_Bullet& bullet) override;  // sounds at the hit point
};
