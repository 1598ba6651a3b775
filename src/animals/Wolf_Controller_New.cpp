/*
 * Gives the shared roaming code this wolf's beat, kept in a static so the returned reference
 * outlives the call.
 */
#include "animals/Wolf_Controller_New.h"

const animals::BeatPlan& Wolf_Controller_New::plan() const {
  static constexpr animals::BeatPlan kPlan{"walk", {"idleNormal", "howl", "idleNormal", "howl", "idleNormal"}, {3, 2.8f, 3, 2.8f, 2}, "howl"};
  return kPlan;
}

void Wolf_Controller_New::RegisterNames(rl::NameRegistry& names) {
  animals::RegisterRoamerNames<Wolf_Controller_New>(names, "Wolf_Controller_New");
}
