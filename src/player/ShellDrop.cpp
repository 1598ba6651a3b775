#include "player/ShellDrop.h"

#include <algorithm>

using namespace rl;

void ShellDrop::Start() {
  if (!Sounds.empty()) audiosource = GetComponent<AudioSource>();
}

void ShellDrop::Update() {
  // Slow motion lowers the clink, but never below half.
  if (AudioSource* source = audiosource.get()) source->SetPitch(std::max(0.5f, Time::timeScale()));
}

void ShellDrop::OnContact(const Contact&) {
  // A case clinks whatever "FX" says, as it always has.
  if (AudioSource* source = audiosource.get(); source && !Sounds.empty())
    source->PlayOneShot(Sounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Sounds.size())))]);
  if (GameObject* effect = ParticleHit.get()) {
    GameObject* copy = Instantiate(*effect);
    copy->transform().SetPosition(transform().position());
    copy->transform().SetRotation(transform().rotation());
    copy->SetActive(true);
    Destroy(copy, 3);
  }
}
