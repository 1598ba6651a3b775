#pragma once
// The set-up of "Level6", the snow valley of the stag and wolf missions: each flag stands alone,
// so the last that reads 1 decides; a row moves the player to its spot and leaves sky and light
// as authored. The night-vision button, without its label, is offered on every mission.

#include "hunt/SetupScheme.h"

namespace rl {
class NameRegistry;
}

class Level_Controller_Snow : public SetupScheme {
 public:
  Level_Controller_Snow();
  void Awake() override;  // night vision off, then the rows
  // Console names: OBJECT.Level_Controller_Snow.nightmode
  static void RegisterNames(rl::NameRegistry& names);
};
