#pragma once
// Console commands that act on the player: `aim X Y Z`.

#include <string>

#include "platform/console/Commands.h"
#include "platform/math/Math.h"

// Adds `aim X Y Z` to the console's table.
void RegisterPlayerCommands(rl::CommandTable& commands);

// Turns the player's look in the next frame so that the eye camera's forward axis points at
// `target`, with the rifle's kick taken out, through the look controller's carried yaw and pitch
// (its clamps apply); false with a reason when there is no player, the point is not finite or it
// is the eye's own.
bool AimPlayerAt(rl::Vector3 target, std::string* error);
