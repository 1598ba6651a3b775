#pragma once
// The player's single health value (100 full); zero health fails the running hunt.

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class PlayerHealth : public rl::Component {
 public:
  static inline float playerhealth = 100;  // attackers subtract from it while they bite

  void Start() override;
  void Update() override;

  // Console names: the player's health
  static void RegisterNames(rl::NameRegistry& names);
};
