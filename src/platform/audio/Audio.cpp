/*
 * Passes a source's sounds to the backend and tracks whether its main clip is still playing. Play
 * and PlayOneShot both go through Start, which counts the clip before PlayVoice runs; the
 * recording backend answers with a list entry. Only Play sets the playing flag and end time, so a
 * one-shot leaves isPlaying unchanged.
 */
#include "platform/audio/Audio.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace rl {

AudioBackend& Audio() { return ServiceLocator::Get<AudioBackend>(); }

void AudioBackend::Start(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) {
  started_[clip.name] += 1;
  PlayVoice(source, clip, volume, pitch, loop);
}

int AudioBackend::timesStarted(std::string_view clip) const {
  const auto found = started_.find(clip);
  return found == started_.end() ? 0 : found->second;
}

void RecordingAudio::PlayVoice(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) {
  constexpr std::size_t kKept = 4096;
  if (played_.size() >= 2 * kKept) {
    // Forget the older half; loops still running keep their entries' new places.
    played_.erase(played_.begin(), played_.begin() + static_cast<long>(kKept));
    // At 8192 entries, a loop at index 5000 moves to 904; one at 100 is dropped with its entry, so
    // StopVoices never marks a stranger's.
    std::erase_if(loops_, [&](auto& entry) {
      if (entry.second < kKept) return true;
      entry.second -= kKept;
      return false;
    });
  }
  played_.push_back({clip.name, source.gameObject().name, volume, pitch, loop, Time::clock().unscaledTime});
  if (loop) loops_.emplace_back(&source, played_.size() - 1);
}

void RecordingAudio::StopVoices(const AudioSource& source) {
  std::erase_if(loops_, [&](const auto& entry) {
    if (entry.first != &source) return false;
    played_[entry.second].stopped = true;
    return true;
  });
}

void AudioSource::Play() {
  if (clip.empty()) return;
  // Must precede Start: StopVoices takes every voice of this source, the new one included.
  Stop();
  Audio().Start(*this, clip, volume, pitch_, loop);
  playing_ = true;
  // A 0.5 s clip at pitch 2 ends after 0.25 s; the floor avoids dividing by zero.
  endsAt_ = Time::clock().unscaledTime + clip.length / std::max(0.01f, pitch_);
}

void AudioSource::Stop() {
  if (!playing_) return;
  Audio().StopVoices(*this);
  playing_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (oneShot.empty() || !isActiveAndEnabled()) return;
  Audio().Start(*this, oneShot, volume * volumeScale, pitch_, false);
}

bool AudioSource::isPlaying() const {
  // The flag stays set when a clip runs out, so the clock decides unless looping.
  return playing_ && (loop || Time::clock().unscaledTime < endsAt_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (playing_) Audio().SetPitch(*this, pitch);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace rl
