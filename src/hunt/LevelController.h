#pragma once
// The set-up of "Level1", the night forest of the wolf and boar missions: every row brings the
// night and takes the rocks away, and offers the night-vision button (see hunt/SetupScheme.h).

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class LevelController : public SetupScheme {
 public:
  LevelController();

  // Console names: OBJECT.LevelController.nightmode
  static void RegisterNames(rl::NameRegistry& names);
};
