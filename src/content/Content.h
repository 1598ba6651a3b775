#pragma once
// The authored game: the scenes in build order, the object templates and the console names.

#include "platform/Platform.h"
#include "platform/console/Commands.h"
#include "platform/console/Names.h"

namespace content {

// Build positions: 0 "Newmenu"; 1–8 the hunting scenes "Level1" … "Level6", "Level8", "Level9";
// then "AnimalSelection", "LevelSelection", "GunSelection", "CampaignMap", "Menu", "Game".
rl::BuildList MakeBuildList();
rl::PrefabLibrary MakePrefabs();
// The console names of the game's classes, and the game's console commands.
void RegisterGameNames(rl::NameRegistry& names, rl::CommandTable& commands);

// The hunting scenes' names, in build order.
inline constexpr const char* kHuntingScenes[] = {"Level1", "Level2", "Level3", "Level4",
                                                 "Level5", "Level6", "Level8", "Level9"};

}  // namespace content
