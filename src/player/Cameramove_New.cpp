/*
 * Adds to the yaw each frame and sets the camera back from the target along its own view, keeping
 * it centred; 1200 frames make one circle.
 */
#include "player/Cameramove_New.h"

using namespace rl;

void Cameramove_New::Start() {
  const auto tagged = gameObject().world().FindWithTag("0");
  target = tagged.empty() ? nullptr : tagged.front();
}

void Cameramove_New::Update() {
  if (!target) return;
  x += 0.3f;  // a third of a degree a frame
  const Quaternion rotation = Euler({42, x, 0});
  transform().SetRotation(rotation);
  transform().SetPosition(target->transform().position() + rotation * Vector3(0, 0, -distance));
}
