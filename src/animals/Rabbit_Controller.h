#pragma once
// A rabbit that runs between the tagged points for the whole hunt, never reacting to shots,
// until a body hit names it.

#include "animals/Wandering.h"

namespace rl {
class NameRegistry;
}

class Rabbit_Controller : public animals::Wanderer {
 public:
  // Scene values
  float runspeed = 3;        // declared, never used: the rabbit runs at Speed
  rl::AudioClip deathsound;  // played once at death

  Rabbit_Controller() = default;
  Rabbit_Controller(const Rabbit_Controller& other) : Wanderer(other), runspeed(other.runspeed), deathsound(other.deathsound) {}

  void Start() override;   // the waypoint order drawn
  void Update() override;  // ground snap, death test, or the run between the points

  // Console names: the walk and the death flags
  static void RegisterNames(rl::NameRegistry& names);
};
