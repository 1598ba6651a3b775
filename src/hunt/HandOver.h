#pragma once
// The hand-over: the mission parameters a menu writes just before it asks for a hunting scene,
// and that the hunt reads when the scene starts. They live for the whole run, so they outlast
// the scene load between the two; nothing else passes from a menu to a hunt.
//
// The hunt knows them as statics of its classes (DragonCounter::totalanimals,
// GUI_Controller::time_Limit, GUI_Controller::hint, GUI_Controller::campaignLevel); the menus
// write them here.

#include <string>

namespace handover {
inline int totalanimals = 0;  // animals to kill
inline int time_Limit = 0;    // time limit, whole seconds
inline std::string hint;      // the mission text shown before the hunt
// The campaign level being played, 1 to 25; 0 for an animal mission. A won campaign level opens
// the map's next levels by it, since the hunting scenes alone cannot tell the 25 levels apart,
// and the finish panel's NEXT leads back to the map by it.
inline int campaignLevel = 0;
}  // namespace handover
