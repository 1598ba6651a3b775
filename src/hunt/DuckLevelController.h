#pragma once
// The set-up of "Level3", the lake of the duck missions and stag missions 2, 5 and 8: each row
// brings day (fog, sun, the duck tree) or night (no fog, no sun, the stag tree). The
// night-vision button is offered for each night flag that reads 1, and for the campaign's night
// lake, which no row reads, when no row set the scene (see hunt/SetupScheme.h).

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class DuckLevelController : public SetupScheme {
 public:
  DuckLevelController();

  // Console names: OBJECT.DuckLevelController.nightmode
  static void RegisterNames(rl::NameRegistry& names);
};
