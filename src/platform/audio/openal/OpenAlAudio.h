#pragma once
// The sound device: OpenAL Soft plays the game's clips, made from the designs it is opened with.
//
// Every sound plays flat (2D): the listener stays at the origin and each voice sits on it.
// A clip is made from its design and uploaded on the clip's first play, then kept. Voices
// come from a fixed pool; finished ones are reused, and when all are busy the oldest
// one-shot gives way (a loop only when every voice is a loop).
//
// The window plays through a real device, whose mixer runs on its own thread. A loopback
// device mixes only when asked, a given number of samples at a time, into the caller's
// buffer: what it renders does not depend on how busy the machine is (the sound tests use it).

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Ref.h"

namespace rl {

class OpenAlAudio : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 32;  // voices sounding at once

  using Designs = std::span<const ClipDesign* const>;  // the clips it can play; they outlive the device

  // Opening and closing
  static std::unique_ptr<OpenAlAudio> Open(Designs clips, std::string* error, const std::string& deviceName = {});  // nullptr (and why) when no device opens; empty name: the default device
  static std::unique_ptr<OpenAlAudio> OpenLoopback(Designs clips, std::string* error, int sampleRate = 44100);  // mono, mixed only by RenderSamples
  ~OpenAlAudio() override;  // closes the device (a wave-file device finishes its file)
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  // Playing
  void PlayVoice(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void StopVoices(const AudioSource& source) override;
  void SetPitch(const AudioSource& source, float pitch) override;

  // Rendering (a loopback device)
  bool loopback() const { return renderSamples_ != nullptr; }
  void RenderSamples(std::span<float> out);  // mixes the next out.size() samples; a real device mixes by itself and leaves `out` silent

  // State
  const ClipLibrary& clips() const { return clips_; }
  int liveVoices(const AudioSource* of = nullptr) const;  // voices still sounding, of one source or of all
  const std::string& deviceName() const { return deviceName_; }  // as the device reports it

 private:
  struct Voice {
    ALuint source = 0;                    // the OpenAL source that plays it
    bool busy = false;                    // holds a sound that has not been stopped or reclaimed
    bool loop = false;
    std::uint64_t order = 0;              // play order: the oldest one-shot gives way first
    const AudioSource* owner = nullptr;   // compared only, never read through
    Ref<const AudioSource> ownerAlive;    // reads empty once the owner is destroyed
  };

  using RenderFunction = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

  static std::unique_ptr<OpenAlAudio> WithContext(Designs clips, ALCdevice* device, const ALCint* attributes, const std::string& label,
                                                  std::string* error);  // makes the mixing context; closes the device on failure
  OpenAlAudio(Designs clips, ALCdevice* device, ALCcontext* context);
  ALuint BufferFor(const AudioClip& clip);  // 0 for a clip that cannot be made
  Voice* FreeVoice();                       // a reclaimed, new or taken-over voice; nullptr if none
  bool Sounding(const Voice& voice) const;
  bool OwnedBy(const Voice& voice, const AudioSource& source) const;
  void Silence(Voice& voice);

  ALCdevice* device_;
  ALCcontext* context_;
  RenderFunction renderSamples_ = nullptr;  // set on a loopback device only
  std::string deviceName_;
  ClipLibrary clips_;
  std::unordered_map<std::string, ALuint> buffers_;  // by clip name; 0: unknown clip (said once)
  std::vector<Voice> voices_;
  std::uint64_t played_ = 0;
};

// The window's sound: the default device, or, when none opens, the recording backend (the
// game runs silently) and one log line that says why.
std::unique_ptr<AudioBackend> OpenSoundOrSilence(OpenAlAudio::Designs clips, const std::string& deviceName = {});

}  // namespace rl
