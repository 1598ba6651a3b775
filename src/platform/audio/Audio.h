#pragma once
// Sound: clips, audio sources on scene objects and the backend that plays them.
//
// Headless runs and tests use the recording backend, which plays nothing and keeps a list of
// what was played so a test can check it; the window uses the device backend.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace rl {

struct AudioClip {
  std::string name;     // empty: no clip
  float length = 0.5f;  // seconds at pitch 1
  bool empty() const { return name.empty(); }
};

class AudioSource;

// What the engine asks of a sound device.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A voice: a one-shot plays to its end; a looping voice runs until stopped.
  virtual void PlayVoice(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void StopVoices(const AudioSource& source) = 0;   // every voice of that source
  virtual void SetPitch(const AudioSource& source, float pitch) = 0;

  // Starts a voice through PlayVoice and counts it: every source plays through here.
  void Start(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop);
  // Voices of a clip started since this device opened, on any source (the console reads it:
  // a run that plays nothing still counts what a player would have heard).
  int timesStarted(std::string_view clip) const;

 private:
  std::map<std::string, int, std::less<>> started_;
};

// Records what was played; plays nothing.
class RecordingAudio : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    std::string object;  // name of the source's object
    float volume, pitch;
    bool loop;
    double unscaledTime;
    bool stopped = false;  // a loop that was stopped since
  };
  void PlayVoice(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void StopVoices(const AudioSource& source) override;
  void SetPitch(const AudioSource&, float) override {}
  // The most recent plays (a silent run keeps the newest few thousand, not all of them).
  const std::vector<Played>& played() const { return played_; }
  void Clear() {
    played_.clear();
    loops_.clear();
  }

 private:
  std::vector<std::pair<const AudioSource*, std::size_t>> loops_;
  std::vector<Played> played_;
};

// A sound emitter on a scene object.
class AudioSource : public Component {
 public:
  // Scene values
  AudioClip clip;           // the clip Play uses
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;  // plays `clip` when the source is enabled
  // Playing
  void Play();                                       // the clip, from the start (stops the previous)
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);  // on top of what plays
  bool isPlaying() const;
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float pitch_ = 1;
  bool playing_ = false;
  double endsAt_ = 0;  // unscaled time at which a non-looping Play ends
};

// The backend of the running engine.
AudioBackend& Audio();

}  // namespace rl
