#pragma once
// The console names of the player's input, look and rifle.

#include "platform/console/Names.h"

// Registers FPSInputController.*, FPSController.rotationX/Y, GunHanddle.GunIndex and the
// Gun.* values of the handler's current rifle ("none" while there is none).
void RegisterPlayerNames(rl::NameRegistry& names);
