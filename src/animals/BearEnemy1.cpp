#include "animals/BearEnemy1.h"

#include "animals/Carcass.h"
#include "player/FPSInputController.h"

using namespace rl;

void BearEnemy1::Start() { Create("walk"); }

void BearEnemy1::Update() {
  if (Myself) animals::GroundSnap(Myself->transform());
  if (animals::HuntFrozen() || death) return;

  if (animals::DiesIfNamed(*this, Myself.get(), objname, "4LegsDeath", deathsound, animstatus, death)) return;

  if (FPSInputController::firestatus) {
    if (!MeasurePlayer()) return;  // no body or no player: it stands
    // It charges whenever the player comes within reach, and growls each time it does.
    const bool charging = distance < kNoticeDistance;
    if (charging && !charging_) animals::PlayAnimalSound(*this, chargesound);
    charging_ = charging;
    if (distance < kNoticeDistance && distance <= kBiteDistance) {
      animals::PlayOn(Myself.get(), "2LegsBiteAttack");
      // Only while not negative, so the last bite can leave the health just below 0.
      animals::BitePlayer(kBite);
    } else if (distance < kNoticeDistance) {
      animals::PlayOn(Myself.get(), "run");
      RunAt(PlayerOnOwnLevel(), runspeed * Time::deltaTime());
    } else {
      WalkStep(Myself.get(), Speed, "walk");
    }
    return;
  }
  WalkStep(Myself.get(), Speed, "walk");
}

void BearEnemy1::RegisterNames(NameRegistry& names) {
  animals::RegisterWandererNames<BearEnemy1>(names, "BearEnemy1");
}
