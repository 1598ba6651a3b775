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

PostEffect* NightVision::MakeEffect() {
  PostEffect* effect = Effect();
  if (!effect) {
    auto* camera = GetComponent<Camera>();
    if (!camera) return nullptr;
    effect = &camera->effects.emplace_back();
    effect->owner = this;
    effect->enabled = enabled();
  }
  effect->shader = shader;
  effect->floats["lum"] = luminence.g;
  effect->floats["noiseFactor"] = noiseFactor;
  return effect;
}

void NightVision::Start() {
  // The scene's values as they stand at start, whether or not switching on made the effect earlier.
  if (PostEffect* effect = MakeEffect()) effect->enabled = enabled();
}

void NightVision::OnEnable() {
  // Made here too when the component is switched on before it ever started (the kill camera
  // puts the goggles on in the middle of a frame): the very next picture shows the effect.
  PostEffect* effect = Effect();
  if (!effect) effect = MakeEffect();
  if (effect) effect->enabled = true;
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
