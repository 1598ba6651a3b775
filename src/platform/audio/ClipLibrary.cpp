/*
 * Renders a named design into samples the first time its clip is asked for and hands out the same
 * clip afterwards. Designs and made clips share one index, and a failed search gives the index
 * past the end, so callers test it before using it.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Synth.h"

namespace rl {

PcmClip RenderClip(const ClipDesign& design) {
  using synth::Index;
  PcmClip clip;
  clip.sampleRate = synth::kRate;
  clip.samples.assign(Index(design.length), 0.0f);
  if (design.make) design.make(clip.samples);
  std::vector<float>& s = clip.samples;
  float loudest = 0;
  for (float x : s) loudest = std::max(loudest, std::abs(x));
  // A loudest sample of 0.4 with a peak of 0.8 doubles everything; silence gets 0 instead of a
  // division by zero.
  const float scale = loudest > 0 ? design.peak / loudest : 0;
  for (float& x : s) x *= scale;
  if (!design.loop) {  // a loop's ends join and need no fade
    // Capping by the sample count keeps very short clips in bounds. Fading after levelling can
    // only lower samples, and brings the outermost ones to exactly zero.
    const int in = std::min<int>(s.size(), Index(0.0003f)), out = std::min<int>(s.size(), Index(0.015f));
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / out);
  }
  return clip;
}

ClipLibrary::ClipLibrary(std::span<const ClipDesign* const> designs) : designs_(designs), made_(designs.size()) {}

std::size_t ClipLibrary::Find(std::string_view name) const {
  return static_cast<std::size_t>(std::find_if(designs_.begin(), designs_.end(), [&](const ClipDesign* d) { return d->name == name; }) -
                                  designs_.begin());
}

const ClipDesign* ClipLibrary::Design(std::string_view name) const {
  const std::size_t at = Find(name);
  return at < designs_.size() ? designs_[at] : nullptr;
}

const PcmClip* ClipLibrary::Clip(std::string_view name) {
  const std::size_t at = Find(name);
  if (at == designs_.size()) return nullptr;
  if (!made_[at]) made_[at] = std::make_unique<PcmClip>(RenderClip(*designs_[at]));
  return made_[at].get();
}

bool ClipLibrary::IsMade(std::string_view name) const {
  const std::size_t at = Find(name);
  return at < designs_.size() && made_[at];
}

}  // namespace rl
