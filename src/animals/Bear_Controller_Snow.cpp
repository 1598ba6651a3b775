/*
 * Walks a bear along its beat until the player is near after a shot, holds it for two seconds,
 * then runs it at the player to bite. Update acts on the flags that Waitlook sets, which turn the
 * alarm into the attack.
 */
#include "animals/Bear_Controller_Snow.h"

using namespace rl;

namespace {
const animals::BeatPlan kSnowBearBeat{"walk", {"idle4Legs", "idle4Legs", "idle4Legs", "idle4Legs", "idle4Legs"}, {2, 2.5f, 2, 2.5f, 2}};
}  // namespace

void Bear_Controller_Snow::Start() {
  Create();
  runmode = false;
  walkmode = true;
}

void Bear_Controller_Snow::Update() {
  SnapBody();
  if (animals::HuntFrozen()) return;
  const float measured = PlayerDistance();
  // A negative measure means no distance, and playerdistance then keeps its last valid value.
  if (measured >= 0) playerdistance = measured;
  // Alarm, once: the player close after the first shot.
  if (measured >= 0 && playerdistance < kNoticeDistance && PlayerHasFired() && !death && !runmode && !bulletfire) {
    StartRoutine(Waitlook());
    Play("idle4Legs");
  }
  DeathTest("4LegsDeath");
  if (death) return;
  // The attack: straight at the player, no approach points.
  if (runmode) {
    const float toPlayer = RunStage(player.get(), kBiteDistance);
    if (toPlayer >= 0 && toPlayer < kBiteDistance) {
      Play("2LegsBiteAttack");
      // Called on each frame within reach, not once per bite clip.
      animals::BitePlayer(kBite);
    }
  }
  // bulletfire stays set after the two-second wait, so the beat does not resume during the charge.
  if (bulletfire) return;
  Beat(kSnowBearBeat);
}

Routine Bear_Controller_Snow::Waitlook() {
  bulletfire = true;
  co_await Wait(2);
  if (!runmode) ChargeStarts();
  runmode = true;
}

void Bear_Controller_Snow::RegisterNames(NameRegistry& names) {
  animals::RegisterStalkingNames<Bear_Controller_Snow>(names, "Bear_Controller_Snow");
  names.AddField("Bear_Controller_Snow.runmode", &Bear_Controller_Snow::runmode);
  names.AddField("Bear_Controller_Snow.playerdistance", &Bear_Controller_Snow::playerdistance);
  names.AddField("Bear_Controller_Snow.walkmode", &Bear_Controller_Snow::walkmode);
}
