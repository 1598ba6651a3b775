#include "animals/MenuDuck.h"

#include "animals/Movement.h"

using namespace rl;

namespace {

void FlyClip(GameObject* body) {
  animals::CrossFadeOn(body, "fly", 0.1f);
}

}  // namespace

MenuDuck::MenuDuck(const MenuDuck& other)
    : Component(other), Speed(other.Speed), point1(other.point1), point2(other.point2), point3(other.point3) {}

void MenuDuck::RemapReferences(const CopyMap& copies) {
  copies.Remap(point1);
  copies.Remap(point2);
  copies.Remap(point3);
}

// ---- creation ----

void MenuDuck::Start() {
  Myself = &gameObject();
  path = 0;
  FlyClip(Myself.get());
  if (point3) targetPosition = point3->transform().position();
}

// ---- each frame ----

// The walk of the wandering animals with three fixed points: the duck must stand exactly on a
// point before it turns to the next.
void MenuDuck::Update() {
  FlyClip(Myself.get());
  if (!point1 || !point2 || !point3) return;  // a point is missing: the duck hovers
  Transform& self = transform();
  if (NearlyEqual(self.position(), targetPosition) && path == 0) {
    path = 1;
    targetPosition = point1->transform().position();
  }
  if (NearlyEqual(self.position(), targetPosition) && path == 1) {
    path = 2;
    targetPosition = point2->transform().position();
  }
  if (NearlyEqual(self.position(), targetPosition) && path == 2) {
    path = 0;
    targetPosition = point3->transform().position();
  }
  targetPosition.y = self.position().y;
  self.SetRotation(LookRotation(targetPosition - self.position(), self.rotation()));
  self.SetPosition(MoveTowards(self.position(), targetPosition, Speed * Time::deltaTime()));
}

// ---- console ----

void MenuDuck::RegisterNames(NameRegistry& names) {
  names.AddField("MenuDuck.path", &MenuDuck::path);
  names.AddField("MenuDuck.Speed", &MenuDuck::Speed);
}
