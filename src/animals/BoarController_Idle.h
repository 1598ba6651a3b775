#pragma once
// A boar that stands in one place for the whole hunt: it keeps its idle pose, follows the
// ground under it and dies when a body hit names it.

#include <string>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class BoarController_Idle : public rl::Component {
 public:
  // Scene values and state
  rl::Ref<rl::GameObject> myTransform;  // the body; its own scene object, taken at creation
  rl::Ref<rl::GameObject> player;       // declared, never used
  std::string transformname;            // identity: the body's name
  bool death = false;                   // dead
  bool animstate = true;                // alive for the death test
  rl::AudioClip deathsound;             // played once at death

  void Start() override;   // takes its own object as the body and captures its name
  void Update() override;  // ground snap, then the idle pose or the death

  // Console names: the death flags
  static void RegisterNames(rl::NameRegistry& names);
};
