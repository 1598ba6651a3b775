#pragma once
// The lion: walks its beat until the first shot of the hunt, stands alert for two seconds,
// then runs past its two approach points to the player and bites while in range. A body hit
// naming it kills it; it counts in the kill counter once.

#include "animals/StalkingAnimal.h"

namespace rl {
class NameRegistry;
}

class LionController : public animals::StalkingAnimal {
 public:
  // Scene values
  rl::Ref<rl::GameObject> attackpoint1, attackpoint2;  // approach points, passed in this order
  float attackdistance = 0;                             // bite range around the player

  // State
  float attacknumber = 1;   // attack stage 1-3
  bool attackmode = false;  // the attack run is on

  void Start() override;   // creation
  void Update() override;  // the frame
  void RemapReferences(const rl::CopyMap& copies) override;

  // Timed routine: alerted at once, the attack begins two seconds later
  rl::Routine Waitlook();

  // Console names: the flags, the stages and the beat's state
  static void RegisterNames(rl::NameRegistry& names);
};
