#pragma once
// A turntable: spins its object about the world's up axis at 100 degrees a second of game time.

#include "platform/Platform.h"

class Weapon_Rotation : public rl::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;
  void Update() override;
};
