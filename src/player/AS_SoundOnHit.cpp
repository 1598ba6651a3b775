/*
 * Plays one random clip when the object starts and keeps its pitch tied to the time scale.
 */
#include "player/AS_SoundOnHit.h"

#include <algorithm>

using namespace rl;

// A scale of 0.3 gives pitch 0.5, while 0.8 stays 0.8.
float AS_SoundOnHit::PitchForTimeScale(float timeScale) { return std::max(timeScale, 0.5f); }

void AS_SoundOnHit::Start() {
  audiosource = GetComponent<AudioSource>();  // its own, also on a copy
  AudioSource* source = audiosource.get();
  if (!source || Sounds.empty()) return;
  source->SetPitch(PitchForTimeScale(Time::timeScale()));
  source->clip = Sounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Sounds.size())))];
  source->Play();
}

void AS_SoundOnHit::Update() {
  if (AudioSource* source = audiosource.get()) source->SetPitch(PitchForTimeScale(Time::timeScale()));
}
