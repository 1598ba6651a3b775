#pragma once
// The campaign map's scene: the level-selection map with its looks, time limits and click.

#include "platform/Platform.h"

namespace content {

void BuildCampaignMap(rl::World& world);

}  // namespace content
