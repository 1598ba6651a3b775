#pragma once
// A rabbit that sits in one place: it keeps fading to its idle pose and dies when a body hit
// names it. It does not follow the ground.

#include <string>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class Rabbit_Idle : public rl::Component {
 public:
  // Scene values and state
  rl::Ref<rl::GameObject> Myself;  // the body (scene)
  rl::Ref<rl::GameObject> player;  // declared, never used
  std::string objname;             // identity: the name of its own scene object
  bool animstatus = true;          // alive for the death test
  bool death = false;              // dead
  rl::AudioClip deathsound;        // played once at death

  void Start() override;   // captures its own object's name
  void Update() override;  // the idle pose or the death

  // Console names: the death flags
  static void RegisterNames(rl::NameRegistry& names);
};
