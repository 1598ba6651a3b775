/*
 * Moves a bear through a hunt frame by frame: it wanders until a shot is fired, then passes two
 * attack points in turn and goes for the player. Its progress lives in flags that outlast the
 * frame, so a charge broken off by distance resumes at the stage it had reached. A bite starts a
 * delayed routine that freezes the hunt unless the bear dies first.
 */
#include "animals/BearEnemy.h"

#include "animals/Carcass.h"
#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"
#include "player/FPSInputController.h"

using namespace rl;

void BearEnemy::Start() {
  playertarget = false;
  Create("walk");
}

void BearEnemy::Update() {
  if (animals::HuntFrozen() || death) return;

  // Tested before any movement, so a hit bear lies down in this frame and a pending waitfordeath
  // then finds death set.
  if (animals::NamedByHit(objname) && animstatus) {
    animals::LayDown(*this, Myself.get(), "die", true);
    animstatus = false;
    death = true;
    return;
  }

  if (!FPSInputController::firestatus) {
    WalkStep(Myself.get(), Speed, "walk");
    return;
  }
  if (!MeasurePlayer()) return;
  if (distance >= kNoticeDistance) {
    WalkStep(Myself.get(), Speed, "walk");
    return;
  }

  if (!playertarget) {
    if (runattack1) {
      // The charge starts: the first attack point is drawn, once.
      animals::PlayAnimalSound(*this, chargesound);
      attackpoint = Random::Range(1, 4);
      point = 1;
      runattack1 = false;
    }
    if (runattack2) {
      attackpoint = 5;
      point = 2;
      runattack2 = false;
    }
    const std::vector<GameObject*> tagged = World::Current().FindWithTag("Attack" + std::to_string(attackpoint));
    if (tagged.empty()) return;  // no attack point to run to: it stands
    attackposition = tagged.front()->transform().position();
    const bool there = NearlyEqual(transform().position(), attackposition);
    if (point == 1) {
      if (there) {
        // The second leg is set up on the next frame, where this flag makes attackpoint 5 and
        // point 2.
        runattack2 = true;
      } else {
        animals::PlayOn(Myself.get(), "Run");
        RunAt(attackposition, kAttackPointSpeed * Time::deltaTime());
      }
    }
    if (point == 2) {
      if (there) {
        playertarget = true;
      } else {
        animals::PlayOn(Myself.get(), "Run");
        RunAt(attackposition, kAttackPointSpeed * Time::deltaTime());
      }
    }
    // Arrival at the second point falls through, so the bear runs or bites in the same frame.
    if (!playertarget) return;
  }

  if (distance <= kBiteDistance) {
    animals::PlayOn(Myself.get(), "2LegsBiteAttack");
    if (!deathWaitPending_) {
      deathWaitPending_ = true;
      StartRoutine(waitfordeath());
    }
  } else {
    animals::PlayOn(Myself.get(), "Run");
    RunAt(PlayerOnOwnLevel(), kChargeSpeed * Time::deltaTime());
  }
}

Routine BearEnemy::waitfordeath() {
  co_await Wait(2.0f);
  deathWaitPending_ = false;
  // Distance is not measured again: getting away within the two seconds does not stop the freeze.
  if (death) co_return;
  GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (!conductor) co_return;
  // The hunt stops where it stands; no failure result is asked for.
  conductor->gameover = true;
  Time::SetTimeScale(0);
}

void BearEnemy::RegisterNames(NameRegistry& names) {
  animals::RegisterWandererNames<BearEnemy>(names, "BearEnemy");
  names.AddField("BearEnemy.playertarget", &BearEnemy::playertarget);
}
