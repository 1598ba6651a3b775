#pragma once
// The player's single health value (100 full); zero health fails the running hunt. A bite is
// felt: the screen's edge flashes red and a bite sounds once as each bite begins.

#include "platform/Platform.h"
#include "platform/audio/Audio.h"

namespace rl {
class NameRegistry;
}

class PlayerHealth : public rl::Component {
 public:
  // Scene values
  rl::AudioClip bitesound;  // played on this object's own audio source when "FX" is 1

  static inline float playerhealth = 100;  // attackers subtract from it while they bite

  void Start() override;
  void Update() override;

  // Console names: the player's health, the bites felt and the red edge
  static void RegisterNames(rl::NameRegistry& names);

 private:
  // An attacker takes health every frame for as long as it bites: a bite is a run of frames in
  // which the health fell, and it is felt once, as it begins; while it goes on the edge stays red.
  void FeelBites();

  float healthSeen_ = 100;  // the health at this component's last frame
  bool bitten_ = false;     // it fell in that frame
};
