#pragma once
// The menu music on the own audio source: it follows "Music" every frame, starting the clip
// when "Music" reads 1 and nothing plays, stopping it when "Music" reads 2; any other value
// leaves it as it is.

#include "platform/Platform.h"

class bgmusic : public rl::Component {
 public:
  rl::AudioClip bgmusicaud;  // scene value: the music

  void Update() override;
};
