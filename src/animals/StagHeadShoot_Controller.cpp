#include "animals/StagHeadShoot_Controller.h"

using namespace rl;

void StagHeadShoot_Controller::RemapReferences(const CopyMap& copies) {
  RoamingStag::RemapReferences(copies);
  copies.Remap(target1);
}

void StagHeadShoot_Controller::Start() {
  // No first leg: the loop returns to target1 where the others return to their start.
  starttar = false;
  starttarget = target1;
  number = 1;
  myTransform = &gameObject();
  RoamingStag::Start();
  Time::SetTimeScale(1);
}

const animals::BeatPlan& StagHeadShoot_Controller::plan() const {
  // Legs 1 to 4 only: target2, target3, target4, then back to target1.
  static constexpr animals::BeatPlan kPlan{"walk", {"", "idle2", "idle1", "idle2", "idle1"}, {0, 3.8f, 4, 3.8f, 3}};
  return kPlan;
}

void StagHeadShoot_Controller::RegisterNames(NameRegistry& names) {
  animals::RegisterRoamerNames<StagHeadShoot_Controller>(names, "StagHeadShoot_Controller");
}
