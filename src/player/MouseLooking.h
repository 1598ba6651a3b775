#pragma once
// A stand-alone look controller with a touch region of its own (the right half of the
// screen): the same yaw, pitch, sway and kick as the player's look, without rifle multipliers,
// cameras or motor.

#include "platform/Platform.h"
#include "player/TouchScreenVal.h"

class MouseLooking : public rl::Component {
 public:
  // Look speed and limits (degrees)
  float sensitivityX = 15, sensitivityY = 15;  // sensitivityY follows sensitivityX every frame
  float minimumX = -360, maximumX = 360;
  float minimumY = -60, maximumY = 60;

  // Scope sway
  float noiseX = 0.1f, noiseY = 0.1f;
  bool Noise = false;
  float noisedeltaX = 0, noisedeltaY = 0;
  float breathHolderValtarget = 1, breathHolderVal = 1;

  // Look state
  float rotationX = 0, rotationY = 0;
  float rotationXtemp = 0, rotationYtemp = 0;
  rl::Quaternion originalRotation{1, 0, 0, 0};
  float stunY = 0;
  TouchScreenVal touch;  // its own look region

  // Lifecycle
  void Start() override;
  void Update() override;

  // Operations
  void Holdbreath(float value);  // sway gain target: 0 steadies, 1 is normal
  void Stun(float value);        // an upward kick in degrees that then decays
};
