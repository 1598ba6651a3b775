#pragma once
// Clips made from designs: the game hands the sound device a list of clip designs (its own,
// kept in content/), and each clip is rendered from its design on its first play, then kept.
//
// The engine knows no clip by name; a name no design carries plays nothing.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"

namespace rl {

// Mono samples of one clip.
struct PcmClip {
  int sampleRate = 44100;      // samples per second
  std::vector<float> samples;  // mono, -1..1
  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// A clip (its name and length, as scenes name it) and how to make it. Assigning a design to
// an AudioClip keeps the name and length.
struct ClipDesign : AudioClip {
  float peak = 0.8f;  // loudest sample after levelling
  bool loop = false;  // made to be played looped: no seam at the join, no fade at the ends
  void (*make)(std::vector<float>& samples) = nullptr;  // mixes the sound into `length` seconds of silence
};

// Makes a design's samples: levelled to its peak, and a one-shot faded in and out over a
// few samples so that it neither starts nor stops with a click.
PcmClip RenderClip(const ClipDesign& design);

// The clips of one sound device, by name.
class ClipLibrary {
 public:
  explicit ClipLibrary(std::span<const ClipDesign* const> designs);  // the designs must outlive the library
  const ClipDesign* Design(std::string_view name) const;  // nullptr for a name no design carries
  const PcmClip* Clip(std::string_view name);             // made on the first call, then kept; nullptr for an unknown name
  bool IsMade(std::string_view name) const;               // made already (clips cost nothing until played)

 private:
  std::size_t Find(std::string_view name) const;  // the design's place; designs_.size() when none

  std::span<const ClipDesign* const> designs_;
  std::vector<std::unique_ptr<PcmClip>> made_;  // by design, empty until first asked for
};

}  // namespace rl
