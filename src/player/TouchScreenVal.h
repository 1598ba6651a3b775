#pragma once
// A watched rectangle of the screen that reports how far a finger inside it has dragged.

#include "platform/Platform.h"

class TouchScreenVal {
 public:
  // Region and drag anchor
  rl::Rect AreaTouch;                          // touch coordinates: pixels from the bottom-left corner
  rl::Vector2 controllerPositionTemp{0, 0};    // the drag anchor, GUI pixels (origin top-left)
  rl::Vector2 controllerPositionNext{0, 0};    // the latest finger position inside the region, GUI pixels

  TouchScreenVal() = default;
  explicit TouchScreenVal(rl::Rect area) : AreaTouch(area) {}

  // This frame's drag from the anchor in GUI pixels (x right, y down); zero without a finger
  // inside. With fixdrag the anchor closes half the gap, so a resting finger eases to a stop.
  rl::Vector2 OnDragDirection(bool fixdrag);
};
