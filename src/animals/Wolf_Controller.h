#pragma once
// The wolf: the lion's ways with its own beat (it howls at two corners), a longer alert,
// five approach points, and a bite within 4 units without turning to the player.

#include "animals/StalkingAnimal.h"

namespace rl {
class NameRegistry;
}

class Wolf_Controller : public animals::StalkingAnimal {
 public:
  // Scene values
  rl::Ref<rl::GameObject> attackpoint1, attackpoint2, attackpoint3, attackpoint4, attackpoint5;  // in this order

  // State
  float attacknumber = 1;   // attack stage 1-6 (6: at the player)
  bool attackmode = false;  // the attack run is on

  static constexpr float kBiteDistance = 4;  // bite range around the player

  void Start() override;   // creation
  void Update() override;  // the frame
  void RemapReferences(const rl::CopyMap& copies) override;

  // Timed routine: alerted at once, the attack begins three seconds later
  rl::Routine Waitlook();

  // Console names: the flags, the stages and the beat's state
  static void RegisterNames(rl::NameRegistry& names);
};
