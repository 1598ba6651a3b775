#pragma once
// A duck that wanders in level flight between the tagged waypoints, falls when hit and counts
// when it lands, as the wandering eagle does, with the duck's clips: "fly" in flight,
// "FallingToHitTheFloor" on landing.

#include "animals/Eagle_Controller.h"

class Duck_Controller : public Eagle_Controller {
 public:
  Duck_Controller() : Eagle_Controller("fly", "FallingToHitTheFloor") {}

  // Console names: the walk and fall state
  static void RegisterNames(rl::NameRegistry& names);
};
