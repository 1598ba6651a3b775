#pragma once
// A bear that wanders between the tagged points until the player has fired and is within 50
// units; then it runs straight at the player and, within 5, bites away 0.8 health a frame.

#include "animals/Wandering.h"

namespace rl {
class NameRegistry;
}

class BearEnemy1 : public animals::Wanderer {
 public:
  // Scene values
  float runspeed = 3;        // running speed, units per second
  rl::AudioClip deathsound;  // played once at death
  rl::AudioClip chargesound;  // the growl as a charge starts, when "FX" is 1

  // Charge distances and bite
  static constexpr float kNoticeDistance = 50;  // charges when closer than this
  static constexpr float kBiteDistance = 5;     // bites at this distance or less
  static constexpr float kBite = 0.8f;          // health taken per frame of biting

  BearEnemy1() = default;
  BearEnemy1(const BearEnemy1& other)
      : Wanderer(other), runspeed(other.runspeed), deathsound(other.deathsound), chargesound(other.chargesound) {}

  void Start() override;   // the waypoint order drawn
  void Update() override;  // ground snap, death test, wander, or the charge and bite

  // Console names: the walk, the charge and the death flags
  static void RegisterNames(rl::NameRegistry& names);

 private:
  bool charging_ = false;  // within reach of the player after the first shot, in the last frame
};
