#pragma once
// The set-up of "Level8", the campaign's autumn forest of stags, lions and a rabbit. The
// campaign's levels there write one variant flag each; the row of that flag keeps the animals
// its level hunts and takes the others away, so a lion hunt shows lions. With no variant flag
// at 1 the forest keeps all its animals. Sky, light and the player stay (see hunt/SetupScheme.h).

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class Level_8_Controller : public SetupScheme {
 public:
  Level_8_Controller();

  // Console names: the class, for enabled.OBJECT.Level_8_Controller
  static void RegisterNames(rl::NameRegistry& names);
};
