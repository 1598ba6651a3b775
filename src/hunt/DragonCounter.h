#pragma once
// The kill counter: four process-wide counts that the animals raise and the hand-over fills;
// each frame it tests them and, once the mission is won, freezes the countdown and applies the
// success two seconds of game time later.

#include "hunt/HandOver.h"
#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class DragonCounter : public rl::Component {
 public:
  // Process-wide counts
  static inline int killedanimals = 0;  // animals killed in this hunt (not stags)
  static inline int headshoots = 0;     // stags killed by a head shot
  static inline int bodyshoots = 0;     // stags killed by a body shot
  static inline int& totalanimals = handover::totalanimals;  // animals to kill; written by the hand-over only

  int totalkilled = 0;  // headshoots + bodyshoots of the last frame

  void Start() override;
  void Update() override;

  // Console names: the kill counts
  static void RegisterNames(rl::NameRegistry& names);

 private:
  rl::Routine waitcomplete();
  bool waiting_ = false;
};
