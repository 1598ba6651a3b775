#pragma once
// The set-up of "Level9", the campaign's snowfield of snow stags, snow bears and lions: as in
// "Level8", the row of the campaign level's variant flag keeps the animals that level hunts,
// and with no variant flag at 1 the snowfield keeps all of them (see hunt/SetupScheme.h).

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class Level_9_Controller : public SetupScheme {
 public:
  Level_9_Controller();

  // Console names: the class, for enabled.OBJECT.Level_9_Controller
  static void RegisterNames(rl::NameRegistry& names);
};
