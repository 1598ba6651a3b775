#pragma once
// A wolf that walks its beat, pausing and howling at its waypoints for the whole hunt, never reacting to
// gunfire, until a body hit names it.

#include "animals/Roaming.h"

class Wolf_Controller_New : public animals::Roamer {
 public:
  rl::Ref<rl::GameObject> player;  // declared, never used

  // Console names: the walk and the death flags
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  const animals::BeatPlan& plan() const override;
};
