#pragma once
// The stag: walks its beat until the first shot of the hunt, stands alert for three seconds,
// then flees through its three escape points and stands at the last. It dies by its own head
// or body zone and counts as a head shot or a body shot, showing its reward above it.

#include "animals/StalkingAnimal.h"

namespace rl {
class NameRegistry;
}

class Stag_Controller : public animals::StagAnimal {
 public:
  void Start() override;   // creation
  void Update() override;  // the frame

  // Timed routine: alerted at once, the flight begins three seconds later
  rl::Routine Waitlook();

  // Console names: the flags, the flight and the beat's state
  static void RegisterNames(rl::NameRegistry& names);
};
