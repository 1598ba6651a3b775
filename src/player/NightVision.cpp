/*
 * Adds one post effect to the camera on the same object and later switches it or feeds its time
 * value. The effect is found by its owner, so calls made before Start has added it do nothing.
 */
#include "player/NightVision.h"

#include <cmath>

#include "platform/console/Names.h"

using namespace rl;

PostEffect* NightVision::Effect() {
  auto* camera = GetComponent<Camera>();
  if (!camera) return nullptr;
  for (PostEffect& effect : camera->effects)
    if (effect.owner == this) return &effect;
  return nullptr;
}

void NightVision::Start() {
  // Like any start, this waits for the component's first enabled frame.
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  PostEffect* effect = &camera->effects.emplace_back();
  effect->owner = this;
  effect->shader = shader;
  effect->floats["lum"] = luminence.g;
  effect->floats["noiseFactor"] = noiseFactor;
  // OnEnable may have run before there was an effect to switch, so the current state is copied
  // here.
  effect->enabled = enabled();
}

void NightVision::OnEnable() {
  if (PostEffect* effect = Effect()) effect->enabled = true;
}

void NightVision::OnDisable() {
  if (PostEffect* effect = Effect()) effect->enabled = false;
}

void NightVision::LateUpdate() {
  if (PostEffect* effect = Effect())
    effect->floats["time"] = std::sin(Time::time() * Time::deltaTime());
}

void NightVision::RegisterNames(NameRegistry& names) {
  names.AddClass<NightVision>("NightVision");
}
