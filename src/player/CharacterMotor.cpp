/*
 * Combines the walk input with a vertical speed carried between frames into one controller move
 * per frame.
 */
#include "player/CharacterMotor.h"

using namespace rl;

float CharacterMotor::speed() const {
  const CharacterController* controller = controller_.get();
  // Before Start has run, controller_ is unset, so look it up here.
  if (!controller) controller = GetComponent<CharacterController>();
  return controller ? glm::length(controller->velocity()) : 0.0f;
}

void CharacterMotor::Start() { controller_ = GetComponent<CharacterController>(); }

void CharacterMotor::Update() {
  CharacterController* controller = controller_.get();
  const float dt = Time::deltaTime();
  if (!controller || dt <= 0) return;
  // inputJump is not cleared here: left true, it jumps again at each landing.
  if (controller->isGrounded()) {
    // A small downward pull keeps the capsule on the ground going down slopes.
    fallSpeed_ = inputJump ? jumpSpeed : -1.0f;
  } else {
    fallSpeed_ -= gravity * dt;
  }
  const Vector3 walk = inputMoveDirection * maxSpeed * boost;
  controller->Move((walk + Vector3(0, fallSpeed_, 0)) * dt);
}
