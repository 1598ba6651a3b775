// The game's own clips, as their designs make them: each audible, in range and as long as its
// stated length, the loops seamless, and every clip sample for sample what it has always been.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "content/Sounds.h"

using namespace rl;

namespace {

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// Times (seconds) at which a sound starts after at least `gap` seconds below the threshold.
std::vector<float> Onsets(const std::vector<float>& s, int rate, float gap, float share = 0.2f) {
  const float threshold = share * Peak(s);
  std::vector<float> onsets;
  long lastLoud = -1;
  for (long i = 0; i < static_cast<long>(s.size()); ++i) {
    if (std::abs(s[i]) <= threshold) continue;
    if (lastLoud < 0 || i - lastLoud > gap * rate) onsets.push_back(static_cast<float>(i) / rate);
    lastLoud = i;
  }
  return onsets;
}

// FNV-1a over the samples' bits: any change to a design, however small, changes it.
std::uint64_t Checksum(const std::vector<float>& samples) {
  std::uint64_t hash = 1469598103934665603ull;
  for (float x : samples) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    for (int k = 0; k < 4; ++k) hash = (hash ^ ((bits >> (8 * k)) & 0xffu)) * 1099511628211ull;
  }
  return hash;
}

class SoundDesigns : public ::testing::Test {
 protected:
  ClipLibrary clips{sounds::All()};
  const PcmClip& Made(const ClipDesign& design) { return *clips.Clip(design.name); }
};

TEST_F(SoundDesigns, EveryClipIsAudibleInRangeAndAsLongAsItsLength) {
  std::set<std::string> names;
  for (const ClipDesign* clip : sounds::All()) {
    SCOPED_TRACE(clip->name);
    EXPECT_TRUE(names.insert(clip->name).second) << "two clips share a name";
    const PcmClip& pcm = Made(*clip);
    ASSERT_GT(pcm.sampleRate, 0);
    EXPECT_NEAR(clip->length, pcm.seconds(), 1.0f / pcm.sampleRate);
    EXPECT_GT(Peak(pcm.samples), 0.1f) << "silent";
    EXPECT_TRUE(std::all_of(pcm.samples.begin(), pcm.samples.end(), [](float x) { return std::isfinite(x) && std::abs(x) <= 1; }));
    // A one-shot that stopped on a loud sample would click as it ends.
    if (!clip->loop) {
      EXPECT_EQ(pcm.samples.back(), 0.0f);
    }
  }
}

// Sums of the samples as the designs made them before they moved out of the engine into the
// game's content; a change of sound shows here and is meant (then update the sum).
TEST_F(SoundDesigns, EveryClipSoundsAsItAlwaysHas) {
  const struct {
    const ClipDesign* clip;
    std::size_t samples;
    std::uint64_t sum;
  } cases[] = {
      {&sounds::RifleShot, 52920, 0x44458d2f2784e723},      {&sounds::BoltStart, 13230, 0x8f934849b92199fc},
      {&sounds::BoltEnd, 13230, 0x6c3711635c17dcbe},        {&sounds::ReloadStart, 17640, 0x80be9042d0a2c753},
      {&sounds::ReloadEnd, 15435, 0x2b419c68378a04e1},      {&sounds::ShellClink, 17640, 0x8bc19e04f809e6ab},
      {&sounds::HitBody, 13230, 0xf23fa8891972ba0f},        {&sounds::HitHead, 11025, 0x28a2f1ce3cc358a6},
      {&sounds::HitGround, 17640, 0x8027a5b10aaab7ee},      {&sounds::DeathStag, 57330, 0x4f461313a76d93ab},
      {&sounds::DeathRabbit, 26460, 0x4cc46f45bd9a2295},    {&sounds::DeathWolf, 66150, 0x67e23de4b006b1f4},
      {&sounds::DeathBoar, 39690, 0x9e9367fbade31e3b},      {&sounds::DeathEagle, 37485, 0x3c70df18cef1cdbf},
      {&sounds::DeathDuck, 28665, 0x0edf4d4be869dd0c},      {&sounds::DeathBear, 66150, 0x99a0970a0a9b165d},
      {&sounds::DeathLion, 74970, 0x23dfe7c18d5f9ca9},      {&sounds::TimerBeep, 44100, 0xbd28db8cc5333a1e},
      {&sounds::ButtonClick, 2646, 0x74d5c6b504abc298},     {&sounds::MissionComplete, 70560, 0xd13f422f763db257},
      {&sounds::MissionFailed, 61740, 0x51cc2a98e82ce8ab},  {&sounds::WaterAmbience, 352800, 0x81bbe92dd9437bab},
      {&sounds::MenuMusic, 1058400, 0x4b8971465d7eee8f},    {&sounds::Howl, 123480, 0x220ae25c35b0c2fa},
      {&sounds::MarkTickBody, 3528, 0xc7a8589bc45b6f8f},    {&sounds::MarkTickHead, 5292, 0x77cf895224a83cc9},
      {&sounds::GrowlWolf, 44100, 0xb363f8a7c1926d93},      {&sounds::GrowlLion, 57330, 0x5d0bb7f00b47a350},
      {&sounds::GrowlBear, 59535, 0x0a2b26ef48ddb365},      {&sounds::Bite, 15435, 0x2d1d415184fdcff8},
  };
  ASSERT_EQ(std::size(cases), sounds::All().size()) << "a clip without a sum here";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip->name);
    const PcmClip& pcm = Made(*c.clip);
    EXPECT_EQ(pcm.samples.size(), c.samples);
    EXPECT_EQ(Checksum(pcm.samples), c.sum) << std::hex << "0x" << Checksum(pcm.samples);
  }
}

TEST_F(SoundDesigns, TheTimerBeepLoopedBeepsOnceASecond) {
  const PcmClip& beep = Made(sounds::TimerBeep);
  std::vector<float> looped;
  for (int lap = 0; lap < 3; ++lap) looped.insert(looped.end(), beep.samples.begin(), beep.samples.end());
  const std::vector<float> onsets = Onsets(looped, beep.sampleRate, 0.2f);
  ASSERT_EQ(onsets.size(), 3u);
  EXPECT_NEAR(onsets[1] - onsets[0], 1.0f, 0.005f);
  EXPECT_NEAR(onsets[2] - onsets[1], 1.0f, 0.005f);
}

TEST_F(SoundDesigns, LoopsStartAndEndNearZeroSoTheJoinDoesNotClick) {
  for (const ClipDesign* clip : {&sounds::WaterAmbience, &sounds::MenuMusic, &sounds::TimerBeep}) {
    SCOPED_TRACE(clip->name);
    EXPECT_TRUE(clip->loop);
    const std::vector<float>& s = Made(*clip).samples;
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
    EXPECT_LT(std::abs(s.front() - s.back()), 0.01f);
  }
}

}  // namespace
