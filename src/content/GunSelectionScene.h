#pragma once
// The weapon shop's scene, "GunSelection".

#include "platform/Platform.h"

namespace content {

// The eight rifles on a turntable with their names, prices and ratings, the arrows, BUY, EQUIP
// and the equipped marker, the cash, BACK and DONE, the cash-pack panel with its three product
// buttons, and the purchaser.
void BuildGunSelection(rl::World& world);

}  // namespace content
