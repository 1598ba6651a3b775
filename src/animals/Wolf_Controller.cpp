/*
 * Takes the wolf, frame by frame, from its beat through an alert to a run at the player. The first
 * shot starts Waitlook, which sets bulletfire to end the beat and, after the wait, attackmode to
 * start the run; attacknumber then tells Update which goal to run at.
 */
#include "animals/Wolf_Controller.h"

using namespace rl;

namespace {
const animals::BeatPlan kWolfBeat{"walk", {"idleNormal", "howl", "idleNormal", "howl", "idleNormal"}, {3, 2.8f, 3, 2.8f, 2}, "howl"};
}  // namespace

void Wolf_Controller::Start() {
  attacknumber = 1;
  attackmode = false;
  Create();
}

void Wolf_Controller::Update() {
  SnapBody();
  if (animals::HuntFrozen()) return;
  if (PlayerHasFired() && !death && !attackmode) {
    StartRoutine(Waitlook());
    Play("idleLookAround");
  }
  // Comes before the attack block, so a wolf that dies this frame neither runs nor bites in it.
  DeathTest("death");
  if (attackmode && !death) {
    const Ref<GameObject>* points[] = {&attackpoint1, &attackpoint2, &attackpoint3, &attackpoint4, &attackpoint5};
    // Stages are tested in rising order, so an arrival hands on within the frame: 2.5 measured at
    // stage 1 sets attacknumber to 2, and the next pass runs stage 2 too. A missing point gives -1
    // and holds the stage.
    for (int stage = 1; stage <= 5; ++stage) {
      if (attacknumber != stage) continue;
      const float measured = RunStage(points[stage - 1]->get());
      if (measured >= 0 && measured < 3) attacknumber = static_cast<float>(stage + 1);
    }
    if (attacknumber == 6) {
      const float measured = RunStage(player.get(), kBiteDistance);
      if (measured >= 0 && measured < kBiteDistance) {
        Play("standBite");
        animals::BitePlayer(1);
      }
    }
  }
  if (bulletfire) return;
  Beat(kWolfBeat);
}

void Wolf_Controller::RemapReferences(const CopyMap& copies) {
  StalkingAnimal::RemapReferences(copies);
  for (Ref<GameObject>* point : {&attackpoint1, &attackpoint2, &attackpoint3, &attackpoint4, &attackpoint5}) copies.Remap(*point);
}

Routine Wolf_Controller::Waitlook() {
  bulletfire = true;
  co_await Wait(3);
  // Of the routines started frame after frame during the alarm, the first to end starts the charge.
  if (!attackmode) ChargeStarts();
  attackmode = true;
}

void Wolf_Controller::RegisterNames(NameRegistry& names) {
  animals::RegisterStalkingNames<Wolf_Controller>(names, "Wolf_Controller");
  names.AddField("Wolf_Controller.attacknumber", &Wolf_Controller::attacknumber);
  names.AddField("Wolf_Controller.attackmode", &Wolf_Controller::attackmode);
}
