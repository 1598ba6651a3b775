#pragma once
// Console commands that act on the player: `aim X Y Z`.

void RegisterPlayerCommands();
