#pragma once
// The snow bear: notices the player only within 50 units after the first shot, once; it
// stands on all fours for two seconds, then runs straight at the player and bites.

#include "animals/StalkingAnimal.h"

namespace rl {
class NameRegistry;
}

class Bear_Controller_Snow : public animals::StalkingAnimal {
 public:
  // State
  bool runmode = false;      // the attack is on
  float playerdistance = 0;  // distance from this object to the player, measured each frame
  bool walkmode = true;      // set at creation; nothing reads it

  static constexpr float kNoticeDistance = 50;  // the player is noticed closer than this
  static constexpr float kBiteDistance = 3;     // it bites closer than this
  static constexpr float kBite = 0.8f;          // health taken per frame of biting

  void Start() override;   // creation
  void Update() override;  // the frame

  // Timed routine: alerted at once, the attack begins two seconds later
  rl::Routine Waitlook();

  // Console names: the flags, the player's distance and the beat's state
  static void RegisterNames(rl::NameRegistry& names);
};
