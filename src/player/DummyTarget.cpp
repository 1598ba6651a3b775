#include "player/DummyTarget.h"

#include <cmath>

using namespace rl;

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
  const bool turned = std::abs(glm::dot(t.rotation(), rotationTemp)) < 1 - 1e-6f;
  if (!hited && turned) {
    hited = true;
    timeTemp = Time::time();
  }
  // The wait is five seconds times the time scale: in slow motion the target is up sooner.
  if (hited && Time::time() > timeTemp + 5 * Time::timeScale()) {
    t.SetPosition(positionTemp);
    t.SetRotation(rotationTemp);
    hited = false;
  }
}
