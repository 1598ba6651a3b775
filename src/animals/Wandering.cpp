/*
 * Prepares animals that wander and charge, and supplies the measuring and moving that a charge is
 * made of. Create has to run before the first frame, since it draws the waypoint order and
 * captures the name.
 */
#include "animals/Wandering.h"

using namespace rl;

namespace animals {

Wanderer::Wanderer(const Wanderer& other)
    : RandomWalker(other), Myself(other.Myself), Speed(other.Speed), myplayer(other.myplayer), footstepSound(other.footstepSound) {}

void Wanderer::RemapReferences(const CopyMap& copies) {
  copies.Remap(Myself);
  copies.Remap(myplayer);
}

void Wanderer::Create(std::string_view walkClip) {
  point = 0;
  runattack1 = true;
  runattack2 = false;
  animstatus = true;
  death = false;
  objname = gameObject().name;
  DrawWays();
  if (!HuntFrozen()) CrossFadeOn(Myself.get(), walkClip, 0.1f);
}

bool Wanderer::MeasurePlayer() {
  if (!Myself || !myplayer) return false;
  distance = glm::distance(Myself->transform().position(), myplayer->transform().position());
  return true;
}

void Wanderer::RunAt(Vector3 goal, float step) {
  Transform& own = transform();
  own.SetRotation(LookRotation(goal - own.position(), own.rotation()));
  own.SetPosition(MoveTowards(own.position(), goal, step));
}

// Reads myplayer without a test, so a caller first needs a true result from MeasurePlayer or its
// own check.
Vector3 Wanderer::PlayerOnOwnLevel() const {
  Vector3 goal = myplayer->transform().position();
  goal.y = transform().position().y;
  return goal;
}

}  // namespace animals
