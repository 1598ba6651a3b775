/*
 * Start captures the name that Update compares with the hit each frame; until it matches, the fade
 * to idle is requested again.
 */
#include "animals/Rabbit_Idle.h"

#include "animals/Carcass.h"
#include "platform/console/Names.h"

using namespace rl;

void Rabbit_Idle::Start() {
  animstatus = true;
  death = false;
  objname = gameObject().name;
}

void Rabbit_Idle::Update() {
  if (animals::HuntFrozen() || death) return;
  if (!animals::NamedByHit(objname)) {
    animals::CrossFadeOn(Myself.get(), "idle1", 0.1f);
    return;
  }
  // With animstatus false, a rabbit named by a hit neither dies nor fades to idle.
  if (animstatus) animals::DieCounted(*this, Myself.get(), "death", deathsound, animstatus, death);
}

void Rabbit_Idle::RegisterNames(NameRegistry& names) {
  names.AddField("Rabbit_Idle.death", &Rabbit_Idle::death);
  names.AddField("Rabbit_Idle.animstatus", &Rabbit_Idle::animstatus);
  names.AddField("Rabbit_Idle.objname", &Rabbit_Idle::objname);
}
