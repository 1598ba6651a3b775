#include "player/MouseLooking.h"

#include <cmath>

#include "platform/physics/Physics.h"
#include "player/LookDrag.h"
#include "player/LookMath.h"

using namespace rl;

void MouseLooking::Start() {
  if (auto* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
  originalRotation = transform().localRotation;
  const int width = Screen::width(), height = Screen::height();
  touch = TouchScreenVal(Rect{static_cast<float>(width / 2), 0, static_cast<float>(width), static_cast<float>(height)});
}

void MouseLooking::Update() {
  // The phone has no cursor to lock; the desktop window never captures it.
  sensitivityY = sensitivityX;
  // Two reads: the second sees the anchor already moved halfway, so pitch is the gentler axis.
  const Vector2 first = touch.OnDragDirection(true);
  const Vector2 second = touch.OnDragDirection(true);

  stunY += (0 - stunY) / 20;
  if (Noise) {
    const float t = Time::time();
    const float r1 = static_cast<float>(Random::Range(-10, 10));
    const float r2 = static_cast<float>(Random::Range(-10, 10));
    noisedeltaX += (noiseX * (std::cos(t) * r1 / 5) - noisedeltaX) / 100;
    noisedeltaY += (noiseY * (std::sin(t) * r2 / 5) - noisedeltaY) / 100;
  } else {
    noisedeltaX = noisedeltaY = 0;
  }

  // As the player's look: the finger's travel on the reference canvas, whatever the frame rate.
  const float perPixel = look::DegreesPerDragPixel();
  rotationX = rotationXtemp + first.x * sensitivityX * perPixel + noisedeltaX * breathHolderVal;
  rotationY = rotationYtemp - second.y * sensitivityY * perPixel + noisedeltaY * breathHolderVal;
  if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
  rotationX = look::ClampAngle(rotationX, minimumX, maximumX);
  rotationY = look::ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = look::ClampAngle(rotationYtemp, minimumY, maximumY);

  transform().localRotation =
      originalRotation * AngleAxis(rotationX, kUp) * AngleAxis(rotationY + stunY, Vector3(-1, 0, 0));

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
  rotationXtemp = rotationX;
  rotationYtemp = rotationY;
}

void MouseLooking::Holdbreath(float value) { breathHolderValtarget = value; }
void MouseLooking::Stun(float value) { stunY = value; }
