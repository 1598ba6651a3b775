#pragma once
// The head zone of a target: a strike marks a head shot and names the struck part.

#include <string>

#include "player/AS_BulletHiter.h"

namespace rl {
class NameRegistry;
}

class Hit_Head : public AS_BulletHiter {
 public:
  // What the animals read
  bool headshoot = false;  // struck since this zone started
  std::string headname;    // name of the struck collider's object

  // Copies start unstruck
  Hit_Head() = default;
  Hit_Head(const Hit_Head& other) : AS_BulletHiter(other) {}

  void Start() override;  // a fresh zone has not been struck
  void OnHit(const rl::RaycastHit& hit, AS_Bullet& bullet) override;  // records and sounds

  // Console names: each zone's flags
  static void RegisterNames(rl::NameRegistry& names);
};
