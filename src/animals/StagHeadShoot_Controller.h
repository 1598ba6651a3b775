#pragma once
// A stag that walks a loop of four waypoints from the moment it is placed, already on its way
// to target2; it dies as a head or a body shot like the walking stag, with its own label texts.
// Placing it sets the time scale back to 1.

#include "animals/Roaming.h"

class StagHeadShoot_Controller : public animals::RoamingStag {
 public:
  // Scene values: the loop is target1, target2, target3, target4 (target2-4 are the walker's)
  rl::Ref<rl::GameObject> target1;

  StagHeadShoot_Controller() = default;
  StagHeadShoot_Controller(const StagHeadShoot_Controller& other) : RoamingStag(other), target1(other.target1) {}
  void RemapReferences(const rl::CopyMap& copies) override;

  // Starts on its second leg, moves its own object, resets the time scale.
  void Start() override;

  // Console names: the walk, the death flags and the zones' flag copies
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  const animals::BeatPlan& plan() const override;
  std::string_view headText() const override { return "Head Shoot \n$50"; }
  std::string_view bodyText() const override { return "Body Shoot \n$25"; }
};
