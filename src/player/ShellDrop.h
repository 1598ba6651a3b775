#pragma once
// An ejected case: it clinks when it strikes something and can leave a small effect there.

#include <vector>

#include "platform/Platform.h"

class ShellDrop : public rl::Component {
 public:
  // Scene values
  rl::Ref<rl::AudioSource> audiosource;  // the case's own source, taken on start when Sounds has clips
  rl::Ref<rl::GameObject> ParticleHit;   // optional effect template left where it strikes
  std::vector<rl::AudioClip> Sounds;     // clinks, one picked at random per strike

  // Lifecycle
  void Start() override;
  void Update() override;                          // pitch follows the time scale
  void OnContact(const rl::Contact& contact) override;
};
