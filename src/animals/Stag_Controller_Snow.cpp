/*
 * Takes the snow stag through alarm, death, flight and beat each frame. Waitlook raises bulletfire
 * only after its four seconds, together with runmode, so the alarm alone does not stop the beat.
 */
#include "animals/Stag_Controller_Snow.h"

using namespace rl;

namespace {
const animals::BeatPlan kSnowStagBeat{"walk", {"idle1", "idle2", "idle1", "idle2", "idle1"}, {4, 3.8f, 4, 3.8f, 3}};
// The snow stag's labels carry a space before the line break.
const animals::StagAnimal::Labels kSnowStagLabels{"Head Shoot \n$50", "Body Shoot \n$25"};
}  // namespace

void Stag_Controller_Snow::Start() {
  CreateStag();
  walkmode = true;
  alerted_ = false;
}

void Stag_Controller_Snow::Update() {
  SnapBody();
  CopyZoneFlags();
  if (animals::HuntFrozen()) return;
  const float measured = PlayerDistance();
  // A negative result is no distance: playerdistance keeps its last value and the alarm below is
  // barred.
  if (measured >= 0) playerdistance = measured;
  // Alarm, once: the player close after the first shot.
  if (measured >= 0 && playerdistance < kNoticeDistance && PlayerHasFired() && !death && !runmode && !alerted_) {
    // Runmode stays false during the four-second wait, so without this flag the branch would start
    // another Waitlook every frame.
    alerted_ = true;
    StartRoutine(Waitlook());
    Play("idle2");
  }
  if (StagDeathTest(kSnowStagLabels)) return;
  if (runmode) Flight();
  if (bulletfire) return;
  Beat(kSnowStagBeat);
}

Routine Stag_Controller_Snow::Waitlook() {
  co_await Wait(4);
  bulletfire = true;
  runmode = true;
}

void Stag_Controller_Snow::RegisterNames(NameRegistry& names) {
  animals::RegisterStalkingNames<Stag_Controller_Snow>(names, "Stag_Controller_Snow");
  names.AddField("Stag_Controller_Snow.playerdistance", &Stag_Controller_Snow::playerdistance);
  names.AddField("Stag_Controller_Snow.walkmode", &Stag_Controller_Snow::walkmode);
}
