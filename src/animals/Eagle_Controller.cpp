#include "animals/Eagle_Controller.h"

#include "animals/Carcass.h"
#include "hunt/DragonCounter.h"

using namespace rl;

Eagle_Controller::Eagle_Controller(const Eagle_Controller& other)
    : FallingBird(other), Myself(other.Myself), Speed(other.Speed), flyClip_(other.flyClip_), landingClip_(other.landingClip_) {}

void Eagle_Controller::RemapReferences(const CopyMap& copies) {
  copies.Remap(Myself);
  RemapFall(copies);
}

// ---- creation ----

void Eagle_Controller::Start() {
  animstatus = true;
  death = false;
  counter = true;
  objname = gameObject().name;
  DrawWays();
  if (!animals::HuntFrozen()) animals::CrossFadeOn(Myself.get(), flyClip_, 0.1f);
}

// ---- each frame ----

void Eagle_Controller::Update() {
  if (animals::HuntFrozen()) return;
  GameObject* body = Myself.get();
  if (!body) return;  // no body to fly or fall: the bird stays where it is

  // The kill is counted when the bird lands, not here.
  if (!death && animals::NamedByHit(objname)) death = true;
  if (death) {
    Fall(body, landingClip_);
    return;
  }
  WalkStep(body, Speed, flyClip_);  // level flight: the walk keeps the bird's own height
}

void Eagle_Controller::Landed() {
  if (counter) {
    ++DragonCounter::killedanimals;
    counter = false;
  }
}

// ---- console ----

void Eagle_Controller::RegisterNames(NameRegistry& names) { RegisterFieldsOf<Eagle_Controller>(names, "Eagle_Controller"); }
