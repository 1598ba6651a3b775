#include "animals/LionController.h"

#include "platform/console/Names.h"

using namespace rl;

namespace {
// Arrival clip and pause at start, 2, 3, 4 and back at start.
const animals::BeatPlan kLionBeat{"walk", {"idle", "idle", "idle", "idle", "idle"}, {3, 2.8f, 3, 2.8f, 2}};
}  // namespace

void LionController::Start() {
  attacknumber = 1;
  attackmode = false;
  Create();
}

void LionController::Update() {
  // 1. Ground snap, also when dead and when the game is over.
  SnapBody();
  // 2.
  if (animals::HuntFrozen()) return;
  // 3. Alarm: a new Waitlook every frame until the attack begins.
  if (PlayerHasFired() && !death && !attackmode) {
    StartRoutine(Waitlook());
    Play("idle");
  }
  // 4. Death test.
  DeathTest("death");
  // 5. Attack run; a finished stage goes straight on to the next.
  if (attackmode && !death) {
    if (attacknumber == 1) {
      const float measured = RunStage(attackpoint1.get());
      if (measured >= 0 && measured < 3) attacknumber = 2;
    }
    if (attacknumber == 2) {
      const float measured = RunStage(attackpoint2.get());
      if (measured >= 0 && measured < 3) attacknumber = 3;
    }
    if (attacknumber == 3) {
      const float measured = RunStage(player.get());
      if (measured >= 0 && measured < attackdistance) {
        Play("clawsAttackCombo");
        GameObject* body = myTransform.get();
        const Vector3 toPlayer = player->transform().position() - body->transform().position();
        body->transform().SetRotation(LookRotation(toPlayer, body->transform().rotation()));
        animals::BitePlayer(1);
      }
    }
  }
  // 6. Alerted: the beat is over for good.
  if (bulletfire) return;
  // 7.
  Beat(kLionBeat);
}

void LionController::RemapReferences(const CopyMap& copies) {
  StalkingAnimal::RemapReferences(copies);
  copies.Remap(attackpoint1);
  copies.Remap(attackpoint2);
}

Routine LionController::Waitlook() {
  bulletfire = true;
  co_await Wait(2);
  // Of the routines started frame after frame during the alarm, the first to end starts the charge.
  if (!attackmode) ChargeStarts();
  attackmode = true;
}

void LionController::RegisterNames(NameRegistry& names) {
  animals::RegisterStalkingNames<LionController>(names, "LionController");
  names.AddField("LionController.attacknumber", &LionController::attacknumber);
  names.AddField("LionController.attackmode", &LionController::attackmode);
  names.AddField("LionController.attackdistance", &LionController::attackdistance);
}
