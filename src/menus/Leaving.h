#pragma once
// How a menu screen leaves for another scene after its click: the click on the screen's own audio
// source, a wait in a timed routine (the screen keeps running meanwhile), then the busy indicator
// and the scene's load.

#include <string>

#include "platform/Platform.h"

namespace menus {

// The busy indicator, then the load of `scene`: what a screen does at once when sound is off.
void ShowBusyAndLoad(rl::BusyStyle busy, const std::string& scene);

// Plays `click` on `source` (none: no click), waits `seconds` of game time, then ShowBusyAndLoad.
rl::Routine ClickWaitAndLoad(rl::AudioSource* source, rl::AudioClip click, float seconds, rl::BusyStyle busy,
                             std::string scene);

}  // namespace menus
