#include "player/DummyTarget.h"

#include <cmath>

#include "platform/physics/Physics.h"

using namespace rl;

namespace {
constexpr float kTurnedDegrees = 1;
}  // namespace

void DummyTarget::Start() {
  if (Target) {
    positionTemp = Target->transform().position();
    rotationTemp = Target->transform().rotation();
  }
  timeTemp = Time::time();
}

void DummyTarget::Update() {
  GameObject* target = Target.get();
  if (!target) return;
  Transform& t = target->transform();
  // A turn of more than a degree: a loose target settling on its stand is not a hit.
  const bool turned = std::abs(glm::dot(t.rotation(), rotationTemp)) < std::cos(glm::radians(kTurnedDegrees / 2));
  if (!hited && turned) {
    hited = true;
    timeTemp = Time::time();
  }
  // The wait is five seconds times the time scale: in slow motion the target is up sooner.
  if (hited && Time::time() > timeTemp + 5 * Time::timeScale()) {
    t.SetPosition(positionTemp);
    t.SetRotation(rotationTemp);
    // A loose target stands still where it is put back, rather than tumbling on as it fell.
    if (auto* body = target->GetComponent<Rigidbody>()) {
      body->SetVelocity({0, 0, 0});
      body->SetAngularVelocity({0, 0, 0});
    }
    hited = false;
  }
}
