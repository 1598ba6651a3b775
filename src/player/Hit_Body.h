#pragma once
// The body zone of a target: a strike marks a body shot, and the shared `name` tells every
// animal which body object was struck last (an animal compares it with its own body's name).

#include <string>

#include "player/AS_BulletHiter.h"

namespace rl {
class NameRegistry;
}

class Hit_Body : public AS_BulletHiter {
 public:
  // What the animals read
  static inline std::string name;  // the last struck body's object name, shared by all body zones
  bool bodyshoot = false;          // struck since this zone started
  std::string bodyname;            // name of the struck collider's object

  // Copies start unstruck
  Hit_Body() = default;
  Hit_Body(const Hit_Body& other) : AS_BulletHiter(other) {}

  void Start() override;  // clears this zone's flags and the shared name
  void OnHit(const rl::RaycastHit& hit, AS_Bullet& bullet) override;  // records and sounds

  // Console names: the last struck body and each zone's flags
  static void RegisterNames(rl::NameRegistry& names);
};
