#include "animals/DuckFly.h"

#include "animals/Birds.h"
#include "animals/Movement.h"

using namespace rl;

namespace {

// Within this distance of a waypoint the duck turns to the next.
constexpr float kTurnDistance = 2;

bool Within(const Transform& self, const Ref<GameObject>& waypoint) {
  return waypoint && glm::length(waypoint->transform().position() - self.position()) < kTurnDistance;
}

}  // namespace

DuckFly::DuckFly(const DuckFly& other)
    : Component(other), rotationSpeed(other.rotationSpeed), flyspeed(other.flyspeed), one(other.one), two(other.two),
      three(other.three), four(other.four) {}

void DuckFly::RemapReferences(const CopyMap& copies) {
  copies.Remap(one);
  copies.Remap(two);
  copies.Remap(three);
  copies.Remap(four);
}

// ---- creation ----

void DuckFly::Start() {
  flystate = false;
  fire = false;
  target = one;
}

// ---- each frame ----

void DuckFly::Update() {
  // The signal stays raised: a wait started every frame would pile up for nothing.
  if (fire && !waiting_ && !flystate) {
    waiting_ = true;
    StartRoutine(wait());
  }
  if (!flystate) return;

  animals::PlayOn(&gameObject(), "fly");
  Transform& self = transform();
  if (target) animals::FlightStep(self, target->transform().position(), flyspeed, rotationSpeed);
  // Tested in this order, so a loop whose points lie close together can skip ahead.
  if (Within(self, one)) target = two;
  if (Within(self, two)) target = three;
  if (Within(self, three)) target = four;
  if (Within(self, four)) target = one;
}

Routine DuckFly::wait() {
  co_await Wait(1.0f);
  flystate = true;
  waiting_ = false;
}

// ---- console ----

void DuckFly::RegisterNames(NameRegistry& names) {
  names.AddStatic("DuckFly.fire", &fire);
  names.AddField("DuckFly.flystate", &DuckFly::flystate);
  names.AddField("DuckFly.flyspeed", &DuckFly::flyspeed);
  names.AddField("DuckFly.rotationSpeed", &DuckFly::rotationSpeed);
}
