#pragma once
// The set-up of "Level5", the daytime meadows of stag missions 3, 4, 7 and rabbit missions 1, 2,
// 4, 6, 7: it creates nothing, it switches the authored groups and moves the player to the
// mission's spot; each flag stands alone, so the last that reads 1 decides. No sky, light or
// fog, no night vision.

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class StagInstantiate : public SetupScheme {
 public:
  StagInstantiate();
  void Awake() override;  // game time running again, then the rows
  // Console names: the class, for enabled.OBJECT.StagInstantiate
  static void RegisterNames(rl::NameRegistry& names);
};
