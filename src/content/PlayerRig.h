#pragma once
// The hunting player: the "Player" object (controller, motor, look, input, gun handler), its eye
// camera, the gun-view camera holding the eight rifles, the fire button, and the bullet and
// case templates the rifles copy.

#include "platform/Platform.h"

namespace content {

// The eye camera's field of view, degrees: the unzoomed view against which a scope's power is told.
inline constexpr float kEyeFieldOfView = 60;

// ---- building ----

// Builds the rig standing at `position` (feet on the ground) facing `yawDegrees`; returns "Player".
rl::GameObject* BuildPlayerRig(rl::World& world, rl::Vector3 position, float yawDegrees);

}  // namespace content
