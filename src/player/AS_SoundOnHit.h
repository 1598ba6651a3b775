#pragma once
// The short-lived hit-sound object: plays one of its clips once, pitched with the time scale so
// slow motion sounds slow (never below half pitch). It plays whatever the "FX" setting says.

#include <vector>

#include "platform/Platform.h"
#include "platform/audio/Audio.h"

class AS_SoundOnHit : public rl::Component {
 public:
  rl::Ref<rl::AudioSource> audiosource;  // the object's own source
  std::vector<rl::AudioClip> Sounds;     // one is picked at random

  // Pitch for the current time scale
  static float PitchForTimeScale(float timeScale);  // the time scale, at least 0.5

  // Lifecycle
  void Start() override;   // plays a random clip when there is one
  void Update() override;  // pitch follows the time scale
};
