#include "animals/Eagle_controllerNew.h"

#include "animals/Carcass.h"
#include "animals/Movement.h"
#include "hunt/DragonCounter.h"

using namespace rl;

Eagle_controllerNew::Eagle_controllerNew(const Eagle_controllerNew& other)
    : FallingBird(other),
      moveSpeed(other.moveSpeed),
      rotationSpeed(other.rotationSpeed),
      starttarget(other.starttarget),
      target2(other.target2),
      target3(other.target3),
      target4(other.target4),
      myTransform(other.myTransform),
      flyClip_(other.flyClip_),
      landingClip_(other.landingClip_) {}

void Eagle_controllerNew::RemapReferences(const CopyMap& copies) {
  copies.Remap(starttarget);
  copies.Remap(target2);
  copies.Remap(target3);
  copies.Remap(target4);
  copies.Remap(myTransform);
  RemapFall(copies);
}

// ---- creation ----

void Eagle_controllerNew::Start() {
  deadcount = true;
  death = false;
  transformname = myTransform ? myTransform->name : std::string();
}

// ---- each frame ----

void Eagle_controllerNew::Update() {
  if (animals::HuntFrozen()) return;  // birds are not held to the ground
  GameObject* body = myTransform.get();
  if (!body) return;

  if (!death && animals::NamedByHit(transformname)) {
    death = true;
    if (deadcount) {
      ++DragonCounter::killedanimals;
      deadcount = false;
    }
  }
  if (death) {
    Fall(body, landingClip_);
    return;
  }
  Fly(body->transform());
}

// The legs are tested in loop order, so finishing one flies the next in the same frame, except
// after the last: its next leg was tested before it.
void Eagle_controllerNew::Fly(Transform& body) {
  if (starttar && Leg(body, starttarget)) {
    starttar = false;
    number = 1;
  }
  if (number == 1 && Leg(body, target2)) number = 2;
  if (number == 2 && Leg(body, target3)) number = 3;
  if (number == 3 && Leg(body, target4)) number = 4;
  if (number == 4 && Leg(body, starttarget)) number = 1;
}

bool Eagle_controllerNew::Leg(Transform& body, const Ref<GameObject>& waypoint) {
  if (!waypoint) return false;  // a missing waypoint holds the bird where it is
  const Vector3 goal = waypoint->transform().position();
  distance = glm::length(goal - body.position());
  if (distance > animals::kArrivalDistance) {
    animals::PlayOn(&body.gameObject(), flyClip_);
    animals::FlightStep(body, goal, moveSpeed, rotationSpeed);
  }
  return distance < animals::kArrivalDistance;
}

// ---- console ----

void Eagle_controllerNew::RegisterNames(NameRegistry& names) { RegisterFieldsOf<Eagle_controllerNew>(names, "Eagle_controllerNew"); }
