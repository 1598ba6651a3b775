#pragma once
// The snow stag: a stag that notices the player only within 25 units after the first shot,
// once; it keeps walking its beat through a four-second alert, then flees as the stag does.

#include "animals/StalkingAnimal.h"

namespace rl {
class NameRegistry;
}

class Stag_Controller_Snow : public animals::StagAnimal {
 public:
  // State
  float playerdistance = 0;  // distance from this object to the player, measured each frame
  bool walkmode = true;      // set at creation; nothing reads it

  static constexpr float kNoticeDistance = 25;  // the player is noticed closer than this

  void Start() override;   // creation
  void Update() override;  // the frame

  // Timed routine: the flight (and the end of the beat) begins four seconds after the alarm
  rl::Routine Waitlook();

  // Console names: the flags, the flight, the player's distance and the beat's state
  static void RegisterNames(rl::NameRegistry& names);

 private:
  bool alerted_ = false;  // the one alarm has been given
};
