#pragma once
// A bear that wanders between the tagged points until the player has fired and is within 80
// units; then it runs through two tagged attack points (Attack1-3 drawn at random, then Attack5)
// to the player and bites. Alive two seconds after its bite, it freezes the hunt. It plays no
// death sound and counts nowhere.

#include "animals/Wandering.h"

namespace rl {
class NameRegistry;
}

class BearEnemy : public animals::Wanderer {
 public:
  // Scene values
  rl::AudioClip chargesound;  // the growl as the charge starts, when "FX" is 1

  bool playertarget = false;  // the attack points are done; now running at the player

  // Charge distances and speeds
  static constexpr float kNoticeDistance = 80;  // reacts to the shot closer than this
  static constexpr float kBiteDistance = 3;     // bites at this distance or less
  static constexpr float kAttackPointSpeed = 4; // units per second to the attack points
  static constexpr float kChargeSpeed = 6;      // units per second at the player

  void Start() override;   // the charge reset and the waypoint order drawn
  void Update() override;  // death test, wander, or the charge and bite

  // Timed routine: 2 s after a bite, a bear still alive ends the hunt where it stands
  rl::Routine waitfordeath();

  // Console names: the walk, the charge and the death flags
  static void RegisterNames(rl::NameRegistry& names);

 private:
  bool deathWaitPending_ = false;  // one waitfordeath at a time: the first bite's decides
};
