/*
 * Supplies the clips and pauses for the roaming beat: on reaching target4, for example, it plays
 * idle2 and waits 2.8 s.
 */
#include "animals/StagController_Walking.h"

const animals::BeatPlan& StagController_Walking::plan() const {
  static constexpr animals::BeatPlan kPlan{"walk", {"idle1", "idle2", "idle1", "idle2", "idle1"}, {3, 2.8f, 3, 2.8f, 2}};
  return kPlan;
}

void StagController_Walking::RegisterNames(rl::NameRegistry& names) {
  animals::RegisterRoamerNames<StagController_Walking>(names, "StagController_Walking");
}
