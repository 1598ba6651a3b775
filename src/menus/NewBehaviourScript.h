#pragma once
// Turns its object every frame to face the target (its forward axis at the target's position).

#include "platform/Platform.h"

class NewBehaviourScript : public rl::Component {
 public:
  rl::Ref<rl::GameObject> target;  // scene value: whose transform to face; nothing turns while it is missing

  void Update() override;
};
