// Sound: clips made from designs, and the OpenAL device playing them, heard through OpenAL
// Soft's loopback device, which mixes only when asked: every test renders a fixed number of
// samples, so what it hears does not depend on how busy the machine is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/audio/openal/OpenAlAudio.h"
#include "platform/core/Log.h"

using namespace rl;

namespace {

constexpr int kRate = 44100;

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// Seconds from the first to the last sample louder than `share` of the peak.
float AudibleSeconds(const std::vector<float>& s, float share = 0.03f) {
  const float threshold = share * Peak(s);
  auto loud = [&](float x) { return std::abs(x) > threshold; };
  const auto first = std::find_if(s.begin(), s.end(), loud);
  const auto last = std::find_if(s.rbegin(), s.rend(), loud);
  if (first == s.end()) return 0;
  return static_cast<float>(std::distance(first, last.base())) / kRate;
}

// ---------------------------------------------------------------------------------------------
// Clips made from designs

void Tone(std::vector<float>& s) {  // a loud sine: its ends are what the fades must soften
  synth::Phase phase(0.25);
  for (float& x : s) x = 3 * phase.Sine(440);
}
void Silence(std::vector<float>&) {}

const ClipDesign kTone{{"tone", 0.1f}, 0.5f, false, Tone};
const ClipDesign kToneLoop{{"tone_loop", 0.1f}, 0.5f, true, Tone};
const ClipDesign kHush{{"hush", 0.05f}, 0.8f, false, Silence};
const ClipDesign* const kDesigns[] = {&kTone, &kToneLoop, &kHush};

TEST(ClipLibrary, MakesAClipOnItsFirstRequestAndKeepsIt) {
  ClipLibrary clips(kDesigns);
  EXPECT_FALSE(clips.IsMade("tone")) << "nothing is made before it is asked for";
  const PcmClip* tone = clips.Clip("tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_TRUE(clips.IsMade("tone"));
  EXPECT_FALSE(clips.IsMade("tone_loop"));
  EXPECT_EQ(clips.Clip("tone"), tone) << "made once and kept";
  EXPECT_EQ(clips.Design("tone_loop"), &kToneLoop);
  EXPECT_EQ(clips.Clip("no_such_clip"), nullptr);
  EXPECT_EQ(clips.Design("no_such_clip"), nullptr);
  EXPECT_FALSE(clips.IsMade("no_such_clip"));
}

TEST(ClipLibrary, AClipIsItsDesignsLengthLevelledToItsPeakAndAOneShotFadesAtBothEnds) {
  ClipLibrary clips(kDesigns);
  const PcmClip& oneShot = *clips.Clip("tone");
  const PcmClip& loop = *clips.Clip("tone_loop");
  for (const PcmClip* clip : {&oneShot, &loop}) {
    EXPECT_EQ(clip->sampleRate, kRate);
    EXPECT_EQ(clip->samples.size(), 4410u);
    EXPECT_FLOAT_EQ(Peak(clip->samples), 0.5f);
  }
  // The sine starts at its crest: the loop keeps it, the one-shot fades in from nothing.
  EXPECT_FLOAT_EQ(loop.samples.front(), 0.5f);
  EXPECT_EQ(oneShot.samples.front(), 0.0f);
  EXPECT_EQ(oneShot.samples.back(), 0.0f);
  EXPECT_NE(loop.samples.back(), 0.0f);
  // A design that makes nothing stays silent instead of dividing by its zero peak.
  const PcmClip& hush = *clips.Clip("hush");
  EXPECT_EQ(hush.samples.size(), 2205u);
  EXPECT_TRUE(std::all_of(hush.samples.begin(), hush.samples.end(), [](float x) { return x == 0; }));
}

// ---------------------------------------------------------------------------------------------
// The device, rendering into memory

class LoopbackDevice : public ::testing::Test {
 protected:
  void SetUp() override { log::Clear(); }

  // Opens a loopback device, lets `play` play (it may Mix to let time pass), mixes until
  // every voice has ended, closes the device and gives back everything that was heard.
  std::vector<float> Render(const std::function<void(OpenAlAudio&)>& play) {
    std::string error;
    audio_ = OpenAlAudio::OpenLoopback(sounds::All(), &error);
    heard_.clear();
    if (!audio_) {
      ADD_FAILURE() << error;
      return {};
    }
    EXPECT_TRUE(audio_->loopback());
    play(*audio_);
    for (int block = 0; audio_->liveVoices() > 0 && block < 3 * kRate / kBlock; ++block) Mix(kBlock);
    EXPECT_EQ(audio_->liveVoices(), 0) << "a voice was still sounding after 3 s of sound";
    Mix(kBlock);  // a voice that just ended leaves no tail
    audio_.reset();
    return std::move(heard_);
  }

  // Lets `seconds` of sound pass on the open device.
  void Mix(float seconds) { Mix(static_cast<int>(std::lround(seconds * kRate))); }
  void Mix(int samples) {
    std::vector<float> block(static_cast<std::size_t>(samples));
    audio_->RenderSamples(block);
    heard_.insert(heard_.end(), block.begin(), block.end());
  }

  static constexpr int kBlock = 512;
  AudioSource source, other, third;  // the backend tells sources apart by identity only

 private:
  std::unique_ptr<OpenAlAudio> audio_;
  std::vector<float> heard_;
};

TEST_F(LoopbackDevice, AClipPlaysAsItWasMadeAndTheSameRenderGivesTheSameSamples) {
  const auto play = [&](OpenAlAudio& a) { a.PlayVoice(source, sounds::ShellClink, 1, 1, false); };
  const std::vector<float> heard = Render(play);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(Render(play), heard) << "two renders of the same plays differ";
  // At pitch 1 and the clip's own rate the device passes the clip through from the first
  // sample it mixes, save the 16-bit rounding of the upload.
  ClipLibrary clips(sounds::All());
  const std::vector<float>& made = clips.Clip(sounds::ShellClink.name)->samples;
  ASSERT_GE(heard.size(), made.size());
  float worst = 0;
  for (std::size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::abs(heard[i] - made[i]));
  EXPECT_LT(worst, 5e-5f);
  EXPECT_EQ(Peak({heard.begin() + static_cast<long>(made.size()), heard.end()}), 0.0f) << "sound after the clip's end";
  EXPECT_NEAR(AudibleSeconds(heard), sounds::ShellClink.length, 0.1f);
}

TEST_F(LoopbackDevice, PitchStretchesTheSoundItPlays) {
  const float reference = AudibleSeconds(Render([&](OpenAlAudio& a) { a.PlayVoice(source, sounds::ShellClink, 1, 1, false); }));
  struct Case {
    const char* what;
    std::function<void(OpenAlAudio&)> play;
    float stretch;
  } cases[] = {
      {"played at half pitch", [&](OpenAlAudio& a) { a.PlayVoice(source, sounds::ShellClink, 1, 0.5f, false); }, 2},
      {"slowed to half pitch as it starts",
       [&](OpenAlAudio& a) {
         a.PlayVoice(source, sounds::ShellClink, 1, 1, false);
         a.SetPitch(source, 0.5f);
         a.SetPitch(other, 2);  // another source's pitch leaves it alone
       },
       2},
      {"sped up halfway through",
       [&](OpenAlAudio& a) {
         a.PlayVoice(source, sounds::ShellClink, 1, 1, false);
         Mix(0.2f);
         a.SetPitch(source, 2);
       },
       0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(AudibleSeconds(Render(c.play)) / reference, c.stretch, 0.1f);
  }
}

TEST_F(LoopbackDevice, ALoopRunsUntilItsSourceStopsItAndOtherSourcesPlayOn) {
  int clicking = -1, waterAfterStop = -1, clickingAfterStop = -1, clinkAfterStop = -1;
  const std::vector<float> heard = Render([&](OpenAlAudio& a) {
    a.PlayVoice(source, sounds::WaterAmbience, 1, 1, true);
    a.PlayVoice(third, sounds::ButtonClick, 0.5f, 1, true);
    a.PlayVoice(other, sounds::ShellClink, 1, 1, false);
    Mix(0.15f);  // the click has come round twice
    clicking = a.liveVoices(&third);
    a.StopVoices(source);
    waterAfterStop = a.liveVoices(&source), clickingAfterStop = a.liveVoices(&third), clinkAfterStop = a.liveVoices(&other);
    a.StopVoices(third);
  });
  EXPECT_EQ(clicking, 1) << "a looped clip ended at its end";
  EXPECT_EQ(waterAfterStop, 0);
  EXPECT_EQ(clickingAfterStop, 1) << "stopping one source stopped another's loop";
  EXPECT_EQ(clinkAfterStop, 1);
  // The loops would have gone on; what was heard ends with the clink.
  EXPECT_NEAR(AudibleSeconds(heard), sounds::ShellClink.length, 0.1f);
}

TEST_F(LoopbackDevice, FinishedVoicesAreReusedAndTheOldestOneShotGivesWay) {
  const float clicksEnd = 0.15f;  // more than a click's length
  Render([&](OpenAlAudio& a) {
    // More sounds than voices: the pool never grows, and the loop outlasts the flood.
    a.PlayVoice(source, sounds::WaterAmbience, 1, 1, true);
    for (int i = 0; i < OpenAlAudio::kMaxVoices + 8; ++i) {
      a.PlayVoice(third, sounds::ButtonClick, 0.2f, 1, false);
      ASSERT_LE(a.liveVoices(), OpenAlAudio::kMaxVoices);
    }
    EXPECT_EQ(a.liveVoices(&source), 1) << "the loop gave way to a one-shot";
    EXPECT_EQ(a.liveVoices(&third), OpenAlAudio::kMaxVoices - 1);
    // A full pool in which some sounds have ended: an ended voice is reused, and the clink
    // (the oldest one-shot still sounding) plays on.
    Mix(clicksEnd);
    a.PlayVoice(other, sounds::ShellClink, 1, 1, false);
    for (int i = 0; i < OpenAlAudio::kMaxVoices - 2; ++i) a.PlayVoice(third, sounds::ButtonClick, 0.2f, 1, false);
    Mix(clicksEnd);
    a.PlayVoice(third, sounds::ButtonClick, 0.2f, 1, false);
    EXPECT_EQ(a.liveVoices(&other), 1) << "a sounding voice was cut while ended ones were free";
    EXPECT_EQ(a.liveVoices(&third), 1);
    a.StopVoices(source);
  });
}

TEST_F(LoopbackDevice, AVoiceOutlivingItsSourceIsNotTakenOverByTheNextOneInItsPlace) {
  std::optional<AudioSource> slot;  // the second source is made where the first one was
  Render([&](OpenAlAudio& a) {
    slot.emplace();
    a.PlayVoice(*slot, sounds::ShellClink, 1, 1, false);
    slot.reset();
    slot.emplace();
    a.StopVoices(*slot);
    a.SetPitch(*slot, 2);
    EXPECT_EQ(a.liveVoices(&*slot), 0);
    EXPECT_EQ(a.liveVoices(), 1) << "the old source's clink was stopped through the new source";
  });
}

TEST_F(LoopbackDevice, ClipsAreMadeOnTheirFirstPlayNotWhenTheDeviceOpens) {
  Render([&](OpenAlAudio& a) {
    for (const ClipDesign* clip : sounds::All()) EXPECT_FALSE(a.clips().IsMade(clip->name)) << clip->name;
    a.PlayVoice(source, sounds::ButtonClick, 1, 1, false);
    EXPECT_TRUE(a.clips().IsMade(sounds::ButtonClick.name));
    EXPECT_FALSE(a.clips().IsMade(sounds::MenuMusic.name)) << "playing one clip made another";
  });
}

TEST_F(LoopbackDevice, AnUnknownClipPlaysNothingAndIsReportedOnce) {
  const AudioClip unknown{"no_such_clip", 1};
  const std::vector<float> heard = Render([&](OpenAlAudio& a) {
    a.PlayVoice(source, unknown, 1, 1, false);
    a.PlayVoice(source, unknown, 1, 1, true);
    EXPECT_EQ(a.liveVoices(), 0);
  });
  EXPECT_EQ(Peak(heard), 0.0f);
  ASSERT_EQ(log::Count(), 1u);
  EXPECT_NE(log::LineAt(0)->find("'no_such_clip'"), std::string::npos) << *log::LineAt(0);
}

TEST(SoundDevice, WithNoDeviceTheGameRunsSilentlyAndSaysSoOnce) {
  log::Clear();
  std::string error;
  EXPECT_EQ(OpenAlAudio::Open(sounds::All(), &error, "no such device"), nullptr);
  EXPECT_NE(error.find("'no such device'"), std::string::npos) << error;

  std::unique_ptr<AudioBackend> audio = OpenSoundOrSilence(sounds::All(), "no such device");
  EXPECT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  ASSERT_EQ(log::Count(), 1u);
  EXPECT_EQ(*log::LineAt(0), "No sound device: " + error + "; the game runs silently");
}

}  // namespace
