#pragma once
// A rabbit that runs its beat, pausing 2 s at three waypoints and 2.8 s at the fourth for the whole hunt, never reacting to
// gunfire, until a body hit names it.

#include "animals/Roaming.h"

class Rabbit_ControllerNew : public animals::Roamer {
 public:
  rl::Ref<rl::GameObject> player;  // declared, never used

  // Console names: the walk and the death flags
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  const animals::BeatPlan& plan() const override;
};
