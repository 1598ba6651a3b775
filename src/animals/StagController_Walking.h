#pragma once
// A stag that walks its beat for the whole hunt and never flees; it dies as a head or a body
// shot, shows its reward above it and counts in headshoots or bodyshoots.

#include "animals/Roaming.h"

class StagController_Walking : public animals::RoamingStag {
 public:
  rl::Ref<rl::GameObject> player;  // declared, never used

  // Console names: the walk, the death flags and the zones' flag copies
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  const animals::BeatPlan& plan() const override;
  std::string_view headText() const override { return "Head Shoot\n$50"; }
  std::string_view bodyText() const override { return "Body Shoot\n$25"; }
};
