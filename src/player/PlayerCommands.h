#pragma once
// Console commands that act on the player: `aim X Y Z`.

#include <string>

#include "platform/math/Math.h"

void RegisterPlayerCommands();

// Turns the player's look so that the eye camera's forward axis points at `target`, through the
// look controller's carried yaw and pitch (its clamps apply from the next frame); false with a
// reason when there is no player or the point is the eye's own.
bool AimPlayerAt(rl::Vector3 target, std::string* error);
