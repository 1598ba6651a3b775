#pragma once
// The engine's hooks into the physics world and the animation players.

namespace rl {

// Advances the physics world by one fixed step of `seconds` (after the step's FixedUpdate calls).
void StepPhysics(float seconds);
// Samples every playing animation clip and poses its model's parts (after the frame's updates).
void StepAnimation(float seconds);

}  // namespace rl
