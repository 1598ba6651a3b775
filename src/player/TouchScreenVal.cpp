#include "player/TouchScreenVal.h"

using namespace rl;

Vector2 TouchScreenVal::OnDragDirection(bool fixdrag) {
  Vector2 drag{0, 0};
  const float screenHeight = static_cast<float>(Screen::height());
  for (const Touch& touch : Input::touches()) {
    if (!AreaTouch.Contains(touch.position)) continue;
    const Vector2 gui{touch.position.x, screenHeight - touch.position.y};
    if (touch.phase == TouchPhase::Began) {
      // A new finger only sets the anchor: its first turn comes next frame.
      controllerPositionNext = gui;
      controllerPositionTemp = gui;
      continue;
    }
    controllerPositionNext = gui;
    drag = gui - controllerPositionTemp;  // the last finger in the engine's order decides
    if (fixdrag) controllerPositionTemp += (gui - controllerPositionTemp) * 0.5f;
  }
  return drag;
}
