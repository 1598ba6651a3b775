#pragma once
// The set-up of "Level4", the daytime ridge of wolf missions 1 and 2, boar missions 1, 2, 4, 8
// and eagle missions 1, 2, 3, 4, 7: it creates nothing, it switches the authored groups and
// moves the player to the mission's spot. No sky, light or fog, no night vision.

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class WolfInstantiate : public SetupScheme {
 public:
  WolfInstantiate();

  // Console names: the class, for enabled.OBJECT.WolfInstantiate
  static void RegisterNames(rl::NameRegistry& names);
};
