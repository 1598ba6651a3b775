/*
 * Gives the inherited walk its beat: a walking clip and five stops, where clip and pause pair up
 * by position, so the second stop plays "idle2" for 2.8 seconds.
 */
#include "animals/BoarController_Walk.h"

const animals::BeatPlan& BoarController_Walk::plan() const {
  static constexpr animals::BeatPlan kPlan{"walk", {"idle1", "idle2", "idle1", "idle2", "idle1"}, {3, 2.8f, 3, 2.8f, 2}};
  return kPlan;
}

void BoarController_Walk::RegisterNames(rl::NameRegistry& names) {
  animals::RegisterRoamerNames<BoarController_Walk>(names, "BoarController_Walk");
}
