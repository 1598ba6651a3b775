/*
 * Each frame takes the stag through alarm, death, flight and beat, in that order. Waitlook sets
 * bulletfire before its wait, which holds back the beat, and runmode after it, which lets Flight
 * run.
 */
#include "animals/Stag_Controller.h"

using namespace rl;

namespace {
const animals::BeatPlan kStagBeat{"walk", {"idle1", "idle2", "idle1", "idle2", "idle1"}, {3, 2.8f, 3, 2.8f, 2}};
const animals::StagAnimal::Labels kStagLabels{"Head Shoot\n$50", "Body Shoot\n$25"};
}  // namespace

void Stag_Controller::Start() { CreateStag(); }

void Stag_Controller::Update() {
  SnapBody();
  CopyZoneFlags();
  if (animals::HuntFrozen()) return;
  // Alarm: a new Waitlook every frame until the flight begins.
  if (PlayerHasFired() && !death && !runmode) {
    StartRoutine(Waitlook());
    Play("idle2");
  }
  // Tested before any movement: when it returns true, neither Flight nor Beat steps the stag.
  if (StagDeathTest(kStagLabels)) return;
  if (runmode) Flight();
  if (bulletfire) return;
  Beat(kStagBeat);
}

Routine Stag_Controller::Waitlook() {
  bulletfire = true;
  co_await Wait(3);
  runmode = true;
}

void Stag_Controller::RegisterNames(NameRegistry& names) { animals::RegisterStalkingNames<Stag_Controller>(names, "Stag_Controller"); }
