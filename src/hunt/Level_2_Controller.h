#pragma once
// The set-up of "Level2", the night meadows of the rabbit and eagle missions: every row brings
// the night and offers the night-vision button (see hunt/SetupScheme.h).

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class Level_2_Controller : public SetupScheme {
 public:
  Level_2_Controller();

  // Console names: OBJECT.Level_2_Controller.nightmode
  static void RegisterNames(rl::NameRegistry& names);
};
