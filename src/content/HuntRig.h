#pragma once
// The hunt rig every hunting scene carries: the conductor, kill counter, cash mirror, player
// health and the HUD with its hint, in-game, pause and finish panels.

#include "platform/Platform.h"

class GUI_Controller;

namespace content {

GUI_Controller* BuildHuntRig(rl::World& world);

}  // namespace content
