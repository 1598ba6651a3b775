#pragma once
// A boar that walks its beat, pausing at its waypoints for the whole hunt, never reacting to
// gunfire, until a body hit names it.

#include "animals/Roaming.h"

class BoarController_Walk : public animals::Roamer {
 public:
  rl::Ref<rl::GameObject> player;  // declared, never used

  // Console names: the walk and the death flags
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  const animals::BeatPlan& plan() const override;
};
