#pragma once
// The main menu "Newmenu", and the bar of menu buttons that stands in the shooting range.

#include "platform/Platform.h"

namespace content {

// The main menu: MenuScript's logo and sliding buttons, a grid of screen buttons (weapons,
// campaign map, shooting range, settings), the settings panel, the menu music and the loading
// picture.
void BuildNewmenu(rl::World& world);

// The range's bar down the left edge, under its MENU button and clear of the scope's lens: hunt
// (PlayButton), shop, rate and more games, with the Mainmenu handlers they are bound to.
void AddRangeMenuBar(rl::World& world);

}  // namespace content
