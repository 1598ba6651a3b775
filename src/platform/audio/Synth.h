#pragma once
// The game's sounds, made by our own code: every clip is synthesized from its name, so no
// sound file ships with the game.
//
// A clip is rendered on its first request and kept for the rest of the run. The loops
// ("water_ambience", "menu_music", and "timer_beep", which carries its own silence so that
// looping it beeps once a second) join end to start without a seam.

#include <span>
#include <string_view>
#include <vector>

namespace rl {

// Mono samples of one clip.
struct PcmClip {
  int sampleRate = 44100;      // samples per second
  std::vector<float> samples;  // mono, -1..1
  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// Synthesis
const PcmClip* SynthesizeClip(std::string_view name);  // made on the first call, then kept; nullptr for an unknown name
std::span<const std::string_view> SynthesizedClipNames();  // every name SynthesizeClip knows
bool IsLoopingClip(std::string_view name);                   // made to be played looped (no seam at the join)

}  // namespace rl
