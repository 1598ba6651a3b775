#include "menus/NewBehaviourScript.h"

using namespace rl;

void NewBehaviourScript::Update() {
  GameObject* to = target.get();
  if (!to) return;
  Transform& self = transform();
  // Standing on the target keeps the heading it had rather than snapping to the world's forward.
  self.SetRotation(LookRotation(to->transform().position() - self.position(), self.rotation()));
}
