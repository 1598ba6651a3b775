/*
 * Turns each finger on the image into one handler call per frame, chosen by btn_Name. Without an
 * image Update does nothing; without a handler the image still changes its look.
 */
#include "player/Buttons.h"

#include "player/GunHanddle.h"

using namespace rl;

void Buttons::Start() {
  action = GetComponent<GunHanddle>();
  if (!btn_GUITexture) btn_GUITexture = GetComponent<ScreenTexture>();
}

void Buttons::Update() {
  ScreenTexture* image = btn_GUITexture.get();
  for (const Touch& touch : Input::touches()) {
    const bool onImage = image && image->HitTest(touch.position);
    if (onImage && touch.phase == TouchPhase::Began) image->texture = btn_Textures[1];
    // A finger lifted anywhere restores the released look, even after sliding off the image.
    if (image && touch.phase == TouchPhase::Ended) image->texture = btn_Textures[0];
    if (!onImage) continue;
    // A resting finger acts every frame; the rifle limits its own rate.
    GunHanddle* handler = action.get();
    if (!handler) continue;
    if (btn_Name == "Fire") handler->Shoot();
    else if (btn_Name == "Zoom") handler->Zoom();
  }
}
