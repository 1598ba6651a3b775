#pragma once
// The sound device: OpenAL Soft plays the synthesized clips.
//
// Every sound plays flat (2D): the listener stays at the origin and each voice sits on it.
// A clip's buffer is synthesized and uploaded on the clip's first play, then kept. Voices
// come from a fixed pool; finished ones are reused, and when all are busy the oldest
// one-shot gives way (a loop only when every voice is a loop).

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Ref.h"

namespace rl {

class OpenAlAudio : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 32;  // voices sounding at once

  // Opening and closing
  static std::unique_ptr<OpenAlAudio> Open(std::string* error, const std::string& deviceName = {});  // nullptr (and why) when no device opens; empty name: the default device
  ~OpenAlAudio() override;  // closes the device (a wave-file device finishes its file)
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  // Playing
  void PlayVoice(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void StopVoices(const AudioSource& source) override;
  void SetPitch(const AudioSource& source, float pitch) override;

  // State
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

  OpenAlAudio(ALCdevice* device, ALCcontext* context);
  ALuint BufferFor(const AudioClip& clip);  // 0 for a clip that cannot be made
  Voice* FreeVoice();                       // a reclaimed, new or taken-over voice; nullptr if none
  bool Sounding(const Voice& voice) const;
  bool OwnedBy(const Voice& voice, const AudioSource& source) const;
  void Silence(Voice& voice);

  ALCdevice* device_;
  ALCcontext* context_;
  std::string deviceName_;
  std::unordered_map<std::string, ALuint> buffers_;  // by clip name; 0: unknown clip (said once)
  std::vector<Voice> voices_;
  std::uint64_t played_ = 0;
};

// The window's sound: the default device, or, when none opens, the recording backend (the
// game runs silently) and one log line that says why.
std::unique_ptr<AudioBackend> OpenSoundOrSilence(const std::string& deviceName = {});

}  // namespace rl
