/*
 * Resets, death tests and running steps shared by the animals that attack or flee. Creation
 * captures the body's name, which the death tests are later given, so myTransform must be set
 * first. Runs steer through the beat walker and overwrite its distance field.
 */
#include "animals/StalkingAnimal.h"

#include "player/FPSInputController.h"

using namespace rl;

namespace animals {

// ---- StalkingAnimal ----

void StalkingAnimal::RemapReferences(const CopyMap& copies) {
  BeatWalker::RemapReferences(copies);
  copies.Remap(player);
}

void StalkingAnimal::Create() {
  bulletfire = false;
  death = false;
  animstate = true;
  GameObject* body = myTransform.get();
  transformname = body ? body->name : std::string();
}

bool StalkingAnimal::PlayerHasFired() { return FPSInputController::firestatus; }

void StalkingAnimal::DeathTest(std::string_view clip) {
  DiesIfNamed(*this, myTransform.get(), transformname, clip, deathsound, animstate, death);
}

void StalkingAnimal::ChargeStarts() {
  if (!death) PlayAnimalSound(*this, chargesound);
}

// Returns the distance from before the step, or -1 without a goal or body, leaving the distance
// field stale. Closer than runFrom the body is measured but not moved.
float StalkingAnimal::RunStage(const GameObject* goal, float runFrom) {
  const GameObject* body = myTransform.get();
  if (!goal || !body) return -1;
  const Vector3 at = goal->transform().position();
  distance = glm::length(at - body->transform().position());
  const float measured = distance;
  if (measured >= runFrom) {
    Play("run");
    Steer(at, runSpeed);
  }
  return measured;
}

// Measured from the component's own object, not myTransform. Without a player the result is -1,
// which also passes a plain "closer than" test, so check the sign first.
float StalkingAnimal::PlayerDistance() const {
  const GameObject* target = player.get();
  return target ? glm::length(target->transform().position() - transform().position()) : -1;
}

// ---- StagAnimal ----

void StagAnimal::RemapReferences(const CopyMap& copies) {
  StalkingAnimal::RemapReferences(copies);
  copies.Remap(runpoint1);
  copies.Remap(runpoint2);
  copies.Remap(runpoint3);
  copies.Remap(headhit);
  copies.Remap(bodyhit);
  copies.Remap(labelobject);
}

void StagAnimal::CreateStag() {
  Create();
  runnumber = 1;
  runmode = false;
}

StagKill StagAnimal::kill(const Labels& labels) const {
  return StagKill{headhit.get(), bodyhit.get(), labelobject.get(), labels.head, labels.body};
}

void StagAnimal::CopyZoneFlags() { CopyStagFlags(kill({}), headshoot, bodyshoot); }

bool StagAnimal::StagDeathTest(const Labels& labels) {
  if (death) return true;
  // The qualifier is needed: this method's own name hides the free function.
  return animals::StagDeathTest(*this, myTransform.get(), kill(labels), headshoot, bodyshoot, transformname, deathsound,
                                animstate, death);
}

void StagAnimal::Flight() {
  // RunStage must come first because it refreshes distance; its -1 keeps a stale value from
  // advancing the stage. At 2.5 units, runnumber becomes 2 and the next line steps toward
  // runpoint2 in the same frame.
  if (runnumber == 1 && RunStage(runpoint1.get()) >= 0 && distance < kArrivalDistance) runnumber = 2;
  if (runnumber == 2 && RunStage(runpoint2.get()) >= 0 && distance < kArrivalDistance) runnumber = 3;
  if (runnumber == 3) {
    const float measured = RunStage(runpoint3.get());
    if (measured >= 0 && measured < kArrivalDistance) Play("idle2");
  }
}

}  // namespace animals
