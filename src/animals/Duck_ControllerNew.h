#pragma once
// A duck that flies a closed loop of four waypoints, counts at the hit and falls, as the loop
// eagle does, with the duck's clips: "fly" in flight, "FallingToHitTheFloor" on landing.

#include "animals/Eagle_controllerNew.h"

class Duck_ControllerNew : public Eagle_controllerNew {
 public:
  Duck_ControllerNew() : Eagle_controllerNew("fly", "FallingToHitTheFloor") {}

  // Console names: the flight and fall state
  static void RegisterNames(rl::NameRegistry& names);
};
