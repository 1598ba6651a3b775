#pragma once
// A wolf that stands in one place: it follows the ground and dies when a body hit names it; its
// pose is whatever clip the scene starts.

#include <string>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class Wolf_Idle : public rl::Component {
 public:
  // Scene values and state
  rl::Ref<rl::GameObject> myTransform;  // the body (scene)
  std::string transformname;            // identity: the body's name
  bool death = false;                   // dead
  bool animstate = true;                // alive for the death test
  rl::AudioClip deathsound;             // played once at death

  void Start() override;   // captures the body's name
  void Update() override;  // ground snap, then the death test

  // Console names: the death flags
  static void RegisterNames(rl::NameRegistry& names);
};
