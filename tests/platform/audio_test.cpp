// Sound: the synthesized clips, and the OpenAL device playing them, heard through OpenAL
// Soft's wave-file output (it renders in real time, so these tests keep their clips short).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/Sounds.h"
#include "platform/audio/Synth.h"
#include "platform/audio/openal/OpenAlAudio.h"
#include "platform/core/Log.h"

using namespace rl;

namespace {

// ---------------------------------------------------------------------------------------------
// Measuring sound

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// Seconds from the first to the last sample louder than `share` of the peak.
float AudibleSeconds(const std::vector<float>& s, int rate, float share = 0.03f) {
  const float threshold = share * Peak(s);
  auto loud = [&](float x) { return std::abs(x) > threshold; };
  const auto first = std::find_if(s.begin(), s.end(), loud);
  const auto last = std::find_if(s.rbegin(), s.rend(), loud);
  if (first == s.end()) return 0;
  return static_cast<float>(std::distance(first, last.base())) / rate;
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

// ---------------------------------------------------------------------------------------------
// The clips

TEST(SynthesizedClips, EveryGameClipIsMadeAudibleInRangeAndAsLongAsItsLength) {
  for (const AudioClip* clip : sounds::All) {
    SCOPED_TRACE(clip->name);
    const PcmClip* pcm = SynthesizeClip(clip->name);
    ASSERT_NE(pcm, nullptr);
    ASSERT_GT(pcm->sampleRate, 0);
    EXPECT_NEAR(clip->length, pcm->seconds(), 1.0f / pcm->sampleRate);
    EXPECT_GT(Peak(pcm->samples), 0.1f) << "silent";
    EXPECT_TRUE(std::all_of(pcm->samples.begin(), pcm->samples.end(), [](float x) { return std::isfinite(x) && std::abs(x) <= 1; }));
    // A one-shot that stopped on a loud sample would click as it ends.
    if (!IsLoopingClip(clip->name)) {
      EXPECT_EQ(pcm->samples.back(), 0.0f);
    }
  }
}

TEST(SynthesizedClips, TheSynthesizerAndTheGameListTheSameClips) {
  for (std::string_view name : SynthesizedClipNames()) {
    const bool listed = std::any_of(std::begin(sounds::All), std::end(sounds::All), [&](const AudioClip* c) { return c->name == name; });
    EXPECT_TRUE(listed) << name << " is made but has no length in content/Sounds.h";
  }
  EXPECT_EQ(SynthesizeClip("no_such_clip"), nullptr);
  EXPECT_EQ(SynthesizeClip("shell_clink"), SynthesizeClip("shell_clink")) << "made once and kept";
}

TEST(SynthesizedClips, TheTimerBeepLoopedBeepsOnceASecond) {
  const PcmClip& beep = *SynthesizeClip(sounds::TimerBeep.name);
  std::vector<float> looped;
  for (int lap = 0; lap < 3; ++lap) looped.insert(looped.end(), beep.samples.begin(), beep.samples.end());
  const std::vector<float> onsets = Onsets(looped, beep.sampleRate, 0.2f);
  ASSERT_EQ(onsets.size(), 3u);
  EXPECT_NEAR(onsets[1] - onsets[0], 1.0f, 0.005f);
  EXPECT_NEAR(onsets[2] - onsets[1], 1.0f, 0.005f);
}

TEST(SynthesizedClips, LoopsStartAndEndNearZeroSoTheJoinDoesNotClick) {
  for (const AudioClip* clip : {&sounds::WaterAmbience, &sounds::MenuMusic, &sounds::TimerBeep}) {
    SCOPED_TRACE(clip->name);
    EXPECT_TRUE(IsLoopingClip(clip->name));
    const std::vector<float>& s = SynthesizeClip(clip->name)->samples;
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
    EXPECT_LT(std::abs(s.front() - s.back()), 0.01f);
  }
}

// ---------------------------------------------------------------------------------------------
// The device, rendering to a wave file

struct Wave {
  int rate = 0;
  std::vector<float> samples;  // the first channel
};

// Reads a 16-bit PCM wave file as OpenAL Soft's wave output writes it.
bool ReadWave(const std::string& path, Wave& wave, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
    error = path + ": not a wave file (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  unsigned channels = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
    const std::size_t size = std::min<std::size_t>(u32(at + 4), bytes.size() - at - 8);
    if (id == "fmt " && size >= 16) {
      channels = u16(at + 10), wave.rate = static_cast<int>(u32(at + 12)), bits = u16(at + 22);
    } else if (id == "data") {
      if (bits != 16 || channels == 0) {
        error = path + ": expected 16-bit samples, found " + std::to_string(bits) + "-bit in " + std::to_string(channels) + " channels";
        return false;
      }
      for (std::size_t i = at + 8; i + 2 * channels <= at + 8 + size; i += 2 * channels)
        wave.samples.push_back(static_cast<std::int16_t>(u16(i)) / 32768.0f);
      return true;
    }
    at += 8 + size + (size & 1);
  }
  error = path + ": no sample data";
  return false;
}

// Points OpenAL Soft at a wave-file output of its own for this test program. OpenAL reads
// its configuration once, at its first use in a process, so this must come before any.
class WaveDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/ridgeline-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::ofstream(dir + "/alsoft.conf") << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
                                           "period_size=512\n[wave]\nfile=" << OutFile() << "\n";
    setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() {
    std::remove(OutFile().c_str());
    std::remove((dir + "/alsoft.conf").c_str());
    rmdir(dir.c_str());
  }
  static std::string OutFile() { return dir + "/out.wav"; }

  void SetUp() override { log::Clear(); }

  // Opens the device, lets `play` play, waits until every voice has ended, closes the device
  // (which finishes the file) and reads back what was heard.
  Wave Render(const std::function<void(OpenAlAudio&)>& play) {
    Wave wave;
    std::string error;
    std::remove(OutFile().c_str());  // what is read back must be this render's
    std::unique_ptr<OpenAlAudio> audio = OpenAlAudio::Open(&error);
    if (!audio) {
      ADD_FAILURE() << "the wave-file device did not open: " << error;
      return wave;
    }
    play(*audio);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio->liveVoices() > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(audio->liveVoices(), 0) << "a voice was still sounding after 3 s";
    std::this_thread::sleep_for(std::chrono::milliseconds(40));  // the last mixed block reaches the file
    audio.reset();
    if (!ReadWave(OutFile(), wave, error))
      ADD_FAILURE() << error << " (was OpenAL already in use before this suite set ALSOFT_CONF?)";
    return wave;
  }

  static inline std::string dir;
  AudioSource source, other, third;  // the backend tells sources apart by identity only
};

TEST_F(WaveDevice, PitchStretchesTheSoundItPlays) {
  const Wave normal = Render([&](OpenAlAudio& a) { a.PlayVoice(source, sounds::ShellClink, 1, 1, false); });
  ASSERT_EQ(normal.rate, 44100);
  const float reference = AudibleSeconds(normal.samples, normal.rate);
  EXPECT_NEAR(reference, sounds::ShellClink.length, 0.1f);
  struct Case {
    const char* what;
    std::function<void(OpenAlAudio&)> play;
  } cases[] = {
      {"played at half pitch", [&](OpenAlAudio& a) { a.PlayVoice(source, sounds::ShellClink, 1, 0.5f, false); }},
      {"slowed to half pitch as it starts",
       [&](OpenAlAudio& a) {
         a.PlayVoice(source, sounds::ShellClink, 1, 1, false);
         a.SetPitch(source, 0.5f);
         a.SetPitch(other, 2);  // another source's pitch leaves it alone
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Wave slow = Render(c.play);
    EXPECT_NEAR(AudibleSeconds(slow.samples, slow.rate) / reference, 2.0f, 0.2f);
  }
}

TEST_F(WaveDevice, ALoopRunsUntilItsSourceStopsItAndOtherSourcesPlayOn) {
  int clicking = -1, waterAfterStop = -1, clickingAfterStop = -1, clinkAfterStop = -1;
  const Wave heard = Render([&](OpenAlAudio& a) {
    a.PlayVoice(source, sounds::WaterAmbience, 1, 1, true);
    a.PlayVoice(third, sounds::ButtonClick, 0.5f, 1, true);
    a.PlayVoice(other, sounds::ShellClink, 1, 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the click has come round twice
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
  EXPECT_NEAR(AudibleSeconds(heard.samples, heard.rate), sounds::ShellClink.length, 0.1f);
}

TEST_F(WaveDevice, FinishedVoicesAreReusedAndTheOldestOneShotGivesWay) {
  const std::chrono::milliseconds clicksEnd(150);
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
    std::this_thread::sleep_for(clicksEnd);
    a.PlayVoice(other, sounds::ShellClink, 1, 1, false);
    for (int i = 0; i < OpenAlAudio::kMaxVoices - 2; ++i) a.PlayVoice(third, sounds::ButtonClick, 0.2f, 1, false);
    std::this_thread::sleep_for(clicksEnd);
    a.PlayVoice(third, sounds::ButtonClick, 0.2f, 1, false);
    EXPECT_EQ(a.liveVoices(&other), 1) << "a sounding voice was cut while ended ones were free";
    EXPECT_EQ(a.liveVoices(&third), 1);
    a.StopVoices(source);
  });
}

TEST_F(WaveDevice, AVoiceOutlivingItsSourceIsNotTakenOverByTheNextOneInItsPlace) {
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

TEST_F(WaveDevice, AnUnknownClipPlaysNothingAndIsReportedOnce) {
  const AudioClip unknown{"no_such_clip", 1};
  const Wave heard = Render([&](OpenAlAudio& a) {
    a.PlayVoice(source, unknown, 1, 1, false);
    a.PlayVoice(source, unknown, 1, 1, true);
    EXPECT_EQ(a.liveVoices(), 0);
  });
  EXPECT_LT(Peak(heard.samples), 0.001f);
  ASSERT_EQ(log::Count(), 1u);
  EXPECT_NE(log::LineAt(0)->find("'no_such_clip'"), std::string::npos) << *log::LineAt(0);
}

TEST_F(WaveDevice, WithNoDeviceTheGameRunsSilentlyAndSaysSoOnce) {
  std::string error;
  EXPECT_EQ(OpenAlAudio::Open(&error, "no such device"), nullptr);
  EXPECT_NE(error.find("'no such device'"), std::string::npos) << error;

  std::unique_ptr<AudioBackend> audio = OpenSoundOrSilence("no such device");
  EXPECT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
  ASSERT_EQ(log::Count(), 1u);
  EXPECT_EQ(*log::LineAt(0), "No sound device: " + error + "; the game runs silently");
}

}  // namespace
