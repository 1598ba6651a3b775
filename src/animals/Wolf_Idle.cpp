/*
 * Keeps a standing wolf on the ground and lets it die once when a hit names it. Start captures the
 * name that Update compares, so the body has to be set by then. The ground snap comes before the
 * frozen and death tests, so a dead wolf still follows the ground.
 */
#include "animals/Wolf_Idle.h"

#include "animals/Carcass.h"
#include "animals/Movement.h"
#include "platform/console/Names.h"

using namespace rl;

void Wolf_Idle::Start() {
  death = false;
  animstate = true;
  if (myTransform) transformname = myTransform->name;
}

void Wolf_Idle::Update() {
  GameObject* body = myTransform.get();
  if (!body) return;  // no body to snap, name or lay down: it stands as it is
  animals::GroundSnap(body->transform());
  if (animals::HuntFrozen() || death) return;
  if (!animals::NamedByHit(transformname)) return;
  if (animstate) animals::DieCounted(*this, body, "death", deathsound, animstate, death);
}

void Wolf_Idle::RegisterNames(NameRegistry& names) {
  names.AddField("Wolf_Idle.death", &Wolf_Idle::death);
  names.AddField("Wolf_Idle.animstate", &Wolf_Idle::animstate);
  names.AddField("Wolf_Idle.transformname", &Wolf_Idle::transformname);
}
