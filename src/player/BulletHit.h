#pragma once
// A bullet catcher: a bullet that physically touches this object is removed at once.

#include "platform/Platform.h"
#include "platform/physics/Physics.h"

class BulletHit : public rl::Component {
 public:
  void OnContact(const rl::Contact& contact) override;  // removes a touching "Bullet" object
};
