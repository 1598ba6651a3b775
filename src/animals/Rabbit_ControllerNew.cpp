#include "animals/Rabbit_ControllerNew.h"

const animals::BeatPlan& Rabbit_ControllerNew::plan() const {
  // The roaming rabbit moves with its run at walking speed.
  static constexpr animals::BeatPlan kPlan{"run", {"idle1", "idle2", "idle1", "idle2", "idle1"}, {2, 2, 2, 2.8f, 2}};
  return kPlan;
}

void Rabbit_ControllerNew::RegisterNames(rl::NameRegistry& names) {
  animals::RegisterRoamerNames<Rabbit_ControllerNew>(names, "Rabbit_ControllerNew");
}
