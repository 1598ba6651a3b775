#pragma once
// The running game of GameFixture with what menu tests read: the log lines written, the clicks
// an object's audio source played, and the scene that runs.

#include <algorithm>
#include <string>

#include "content/Sounds.h"
#include "support/GameFixture.h"

class MenuFixture : public GameFixture {
 protected:
  // How many times the log got exactly this line since the fixture began.
  int LogCount(const std::string& line) {
    int n = 0;
    for (std::size_t i = 0; i < rl::log::Count(); ++i)
      if (const std::string* l = rl::log::LineAt(i); l && *l == line) ++n;
    return n;
  }
  // Clicks played on the audio source of the object `name` (since the last Clear).
  int Clicks(const std::string& name) {
    const auto& played = recorded().played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const rl::RecordingAudio::Played& p) {
      return p.object == name && p.clip == sounds::ButtonClick.name;
    }));
  }
  rl::RecordingAudio& recorded() { return dynamic_cast<rl::RecordingAudio&>(engine->audio()); }
  std::string Scene() { return rl::SceneManager::GetActiveScene().name; }
};
