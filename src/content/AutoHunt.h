#pragma once
// The automated hunter behind the console's `autohunt [SECONDS]`: it plays the running hunt as a
// player does, through the engine's touches only. It waits for the hint and presses play, picks
// a living animal that counts for the mission (of the kind its text names, when one is in
// sight), turns the view with drags in the look region, zooms, fires the fire button when the
// line of sight to a body or head zone is clear, and repeats until the hunt is decided. It reads what a player can see (where the animals are,
// whether they still stand, the scope, the rifle's bolt, what a shot struck) and never the kill
// counts, the health or the timer.
//
// Output: "autohunt: shot N at NAME, D units: body|head|miss" per shot, then
// "autohunt: won (…)" or "autohunt: lost (…)"; SECONDS of frames without an outcome is a
// failed expectation (exit 1) naming them. `autohunt-table` prints the run's hunts so far as a
// table (mission as handed over, scene, outcome, seconds left, shots, cash paid) and how many
// were won.

#include "platform/console/Commands.h"
#include "platform/math/Math.h"

namespace autohunt {

// Yaw and pitch in degrees: yaw turns right from +Z of the look's frame, pitch looks up.
struct Angles {
  float yaw = 0, pitch = 0;
};

// The angles of a direction given in the look's own frame (before its yaw and pitch).
Angles AnglesOf(rl::Vector3 localDirection);

// An angle folded into (-180, 180].
float Wrap(float degrees);

// The finger movement in GUI pixels (x right, y down) that turns the look by `turn` in one
// frame, when a pixel of drag turns it by degreesPerPixel about each axis (as the look controller
// tells: sensitivity, rifle multiplier, look speed and screen size). Dragging up raises the view.
rl::Vector2 DragForTurn(Angles turn, float degreesPerPixelX, float degreesPerPixelY);

// The point to lay the line of sight on so that a shot leaving from `muzzle` along the sight's
// direction passes through `target`: the muzzle's sideways offset from the eye, taken off the
// target (a shot leaves a little left of and below the line of sight, parallel to it).
rl::Vector3 AllowForOffset(rl::Vector3 target, rl::Vector3 eye, rl::Vector3 muzzle, rl::Vector3 forward);

}  // namespace autohunt

// Adds `autohunt [SECONDS]` and `autohunt-table` to the console's table.
void RegisterAutoHuntCommand(rl::CommandTable& commands);
