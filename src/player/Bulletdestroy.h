#pragma once
// A bullet catcher (kept apart from BulletHit because scenes place both): a bullet that
// physically touches this object is removed at once.

#include "platform/Platform.h"
#include "platform/physics/Physics.h"

class Bulletdestroy : public rl::Component {
 public:
  void OnContact(const rl::Contact& contact) override;  // removes a touching "Bullet" object
};
