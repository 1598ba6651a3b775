#pragma once
// The scenes on the road from the main menu to a hunt: animal selection, the mission lists and
// the paged level chooser.

#include "platform/Platform.h"

namespace content {

// "AnimalSelection": the six animals on a plinth each (one shown at a time) under an orbit
// camera, and the selection screen over them.
void BuildAnimalSelection(rl::World& world);
// "LevelSelection": a panel per kind with its list of eight missions, and the switch that shows
// the chosen kind's panel.
void BuildLevelSelection(rl::World& world);
// "Menu": the paged chooser over the hunting scenes.
void BuildChooser(rl::World& world);

}  // namespace content
