/*
 * Turns its object a little each frame, scaled by frame time.
 */
#include "shop/Weapon_Rotation.h"

using namespace rl;

void Weapon_Rotation::Update() {
  Transform& t = transform();
  // At 0.02 s a frame the step is 2 degrees.
  t.SetRotation(AngleAxis(kDegreesPerSecond * Time::deltaTime(), kUp) * t.rotation());
}
