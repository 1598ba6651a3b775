#pragma once
// The first-person motor: walks the character controller on its object along a world move
// input, jumps, applies gravity and carries a speed boost that the look controller eases back.

#include "platform/Platform.h"
#include "platform/physics/Physics.h"

class CharacterMotor : public rl::Component {
 public:
  // Inputs, written by the look controller
  rl::Vector3 inputMoveDirection{0, 0, 0};  // world direction, length 0 to 1
  bool inputJump = false;                   // jump when next standing on the ground
  float boost = 1;                          // speed multiplier; 1 is normal

  // Scene values
  float maxSpeed = 6;        // metres per second at full input and boost 1
  float jumpSpeed = 4;       // upward metres per second given by a jump
  float gravity = 9.81f;     // metres per second² pulling down while airborne

  // Reads
  float speed() const;       // metres per second the controller moved at in its last move

  void Start() override;
  void Update() override;

 private:
  rl::Ref<rl::CharacterController> controller_;
  float fallSpeed_ = 0;  // current vertical speed, up positive
};
