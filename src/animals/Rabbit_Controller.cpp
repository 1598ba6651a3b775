/*
 * Each frame snaps the body to the ground first, even when frozen or dead, then tests for death;
 * the walk step runs only when that test fails.
 */
#include "animals/Rabbit_Controller.h"

#include "animals/Carcass.h"

using namespace rl;

void Rabbit_Controller::Start() { Create("run"); }

void Rabbit_Controller::Update() {
  if (Myself) animals::GroundSnap(Myself->transform());
  if (animals::HuntFrozen() || death) return;
  if (animals::DiesIfNamed(*this, Myself.get(), objname, "death", deathsound, animstatus, death)) return;
  WalkStep(Myself.get(), Speed, "run");
}

void Rabbit_Controller::RegisterNames(NameRegistry& names) {
  animals::RegisterWandererNames<Rabbit_Controller>(names, "Rabbit_Controller");
}
