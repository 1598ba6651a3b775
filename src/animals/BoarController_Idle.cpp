/*
 * Each frame holds the boar to the ground, then plays its idle clip or, once the last body hit
 * carries its name, kills it through DieCounted. Start must run first, because Update uses the
 * body and name stored there.
 */
#include "animals/BoarController_Idle.h"

#include "animals/Carcass.h"
#include "animals/Movement.h"
#include "platform/console/Names.h"

using namespace rl;

void BoarController_Idle::Start() {
  death = false;
  animstate = true;
  myTransform = &gameObject();
  transformname = gameObject().name;
}

void BoarController_Idle::Update() {
  // Comes before the frozen and dead checks, so the carcass still follows the ground.
  animals::GroundSnap(myTransform->transform());
  if (animals::HuntFrozen() || death) return;
  if (!animals::NamedByHit(transformname)) {
    animals::PlayOn(myTransform.get(), "idle1");
    return;
  }
  if (animstate) animals::DieCounted(*this, myTransform.get(), "death", deathsound, animstate, death);
}

void BoarController_Idle::RegisterNames(NameRegistry& names) {
  names.AddField("BoarController_Idle.death", &BoarController_Idle::death);
  names.AddField("BoarController_Idle.animstate", &BoarController_Idle::animstate);
  names.AddField("BoarController_Idle.transformname", &BoarController_Idle::transformname);
}
