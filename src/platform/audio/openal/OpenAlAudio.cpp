/*
 * Plays the game's clips through OpenAL, on a real device or on a loopback device that mixes on
 * request. Both ways of opening end in one shared step that makes the context current, and the
 * constructor then sets up the flat listener. A play first turns the clip's name into a buffer,
 * made once and cached, then claims a voice, which holds one OpenAL source, and records its owner
 * so that later stops and pitch changes can find it. Ended one-shots are noticed by asking OpenAL
 * for their state, since nothing reports back when a sound finishes.
 */
#include "platform/audio/openal/OpenAlAudio.h"

#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rl {
namespace {

std::string DeviceLabel(const std::string& name) {
  return name.empty() ? "the default sound device" : "the sound device '" + name + "'";
}

// OpenAL takes any pitch from 0 (a frozen voice) upwards.
float PlayablePitch(float pitch) { return std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f; }
// A volume that is not a number becomes silence, where such a pitch becomes normal speed. OpenAL
// refuses a negative gain and would leave a reused source at its previous sound's level.
float PlayableGain(float volume) { return std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f; }

}  // namespace

// Opening and closing

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(Designs clips, std::string* error, const std::string& deviceName) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    if (error) *error = DeviceLabel(deviceName) + " could not be opened";
    return nullptr;
  }
  // From here the device belongs to WithContext, which closes it on failure or hands it to the new
  // object.
  return WithContext(clips, device, nullptr, DeviceLabel(deviceName), error);
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(Designs clips, std::string* error, int sampleRate) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<OpenAlAudio> {
    if (error) *error = "the loopback sound device " + why;
    return nullptr;
  };
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL plays through Web Audio and has no loopback device (nor its header).
  (void)clips;
  (void)sampleRate;
  return fail("is not offered by this OpenAL (no ALC_SOFT_loopback)");
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("is not offered by this OpenAL (no ALC_SOFT_loopback)");
  // Extension functions are looked up, not linked, as an OpenAL without them still loads.
  const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto formatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  const auto render = reinterpret_cast<RenderFunction>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // All three are needed, so a partial extension is turned down before any device is open and
  // nothing has to be undone.
  if (!openLoopback || !formatSupported || !render) return fail("is missing its functions");
  ALCdevice* device = openLoopback(nullptr);
  if (!device) return fail("could not be opened");
  // Asked before the context is made, so an unsupported rate is reported as such and not as a
  // general context failure.
  if (!formatSupported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return fail("cannot mix mono samples at " + std::to_string(sampleRate) + " Hz");
  }
  // Pairs of attribute and value, ended by a 0. Mono floats here are what lets RenderSamples pass
  // a plain float span.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  auto audio = WithContext(clips, device, attributes, "the loopback sound device", error);
  // Setting this pointer is what makes loopback() true and lets RenderSamples mix.
  if (audio) audio->renderSamples_ = render;
  return audio;
#endif
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::WithContext(Designs clips, ALCdevice* device, const ALCint* attributes, const std::string& label,
                                                      std::string* error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    // The error is read first, as the device it is asked of is closed two steps later.
    const ALCenum code = alcGetError(device);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error) *error = label + " opened but gave no mixing context (ALC error " + std::to_string(code) + ")";
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(clips, device, context));
}

OpenAlAudio::OpenAlAudio(Designs clips, ALCdevice* device, ALCcontext* context) : device_(device), context_(context), clips_(clips) {
  if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
  // One listener at the origin, and sounds that do not fade with distance. Its orientation
  // is OpenAL's own; positional sound will have to turn our +X-right world into it.
  alDistanceModel(AL_NONE);
  alListener3f(AL_POSITION, 0, 0, 0);
  alListener3f(AL_VELOCITY, 0, 0, 0);
  alListenerf(AL_GAIN, 1);
  // Room for the whole pool up front: adding a voice never moves the others, so a Voice pointer
  // stays valid.
  voices_.reserve(kMaxVoices);
#ifdef __EMSCRIPTEN__
  // A browser starts a page's audio suspended until the player touches, clicks or types; it
  // lets the page resume it only inside the handler of such an event. The first ones resume
  // it (a handler stays until the audio runs).
  EM_ASM({
    var events = "touchend mouseup keydown".split(" ");  // no top-level commas: EM_ASM is a macro
    var resume = function() {
      var ctx = AL.currentCtx && AL.currentCtx.audioCtx;
      if (!ctx || ctx.state === "running") {
        // The last argument must match the one given when adding, or the browser does not find the
        // handler to remove.
        events.forEach(function(name) { window.removeEventListener(name, resume, true); });
        return;
      }
      ctx.resume();
    };
    events.forEach(function(name) { window.addEventListener(name, resume, true); });
  });
#endif
}

// The order matters: the context must be current for the AL calls, a buffer cannot be deleted
// while a source still uses it, and the device closes only after its context is gone.
OpenAlAudio::~OpenAlAudio() {
  alcMakeContextCurrent(context_);
  for (Voice& voice : voices_) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &voice.source);
  }
  for (auto& [name, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Playing

void OpenAlAudio::PlayVoice(const AudioSource& source, const AudioClip& clip, float volume, float pitch, bool loop) {
  // The buffer comes before the voice, so a clip that cannot be played never cuts off a sound that
  // is playing.
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  Voice* voice = FreeVoice();
  if (!voice) return;
  // OpenAL refuses to change the buffer of a source that is playing, so the source is stopped
  // first.
  alSourceStop(voice->source);
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice->source, AL_GAIN, PlayableGain(volume));
  alSourcef(voice->source, AL_PITCH, PlayablePitch(pitch));
  alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(voice->source);
  voice->busy = true;
  voice->loop = loop;
  voice->order = ++played_;
  voice->owner = &source;
  voice->ownerAlive = &source;
}

void OpenAlAudio::StopVoices(const AudioSource& source) {
  for (Voice& voice : voices_)
    if (OwnedBy(voice, source)) Silence(voice);
}

void OpenAlAudio::SetPitch(const AudioSource& source, float pitch) {
  for (Voice& voice : voices_)
    if (OwnedBy(voice, source)) alSourcef(voice.source, AL_PITCH, PlayablePitch(pitch));
}

// Rendering

void OpenAlAudio::RenderSamples(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (!renderSamples_ || out.empty()) return;
  // The size counts sample frames, which equals the number of floats only because the device mixes
  // mono.
  renderSamples_(device_, out.data(), static_cast<ALCsizei>(out.size()));
}

// State

int OpenAlAudio::liveVoices(const AudioSource* of) const {
  // The busy flag alone would count too many: a one-shot that has ended keeps it until FreeVoice
  // next reclaims voices.
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
    return voice.busy && (!of || OwnedBy(voice, *of)) && Sounding(voice);
  }));
}

// Inside

ALuint OpenAlAudio::BufferFor(const AudioClip& clip) {
  if (clip.empty()) return 0;
  // The entry starts as 0 and stays so on each failure below, so a bad clip is logged once and
  // later plays return 0 straight away.
  auto [entry, isNew] = buffers_.try_emplace(clip.name, 0);
  if (!isNew) return entry->second;
  const PcmClip* pcm = clips_.Clip(clip.name);
  if (!pcm) {
    Log("Sound clip '" + clip.name + "' is not one the game can make; it plays nothing");
    return 0;
  }
  // Floats become 16-bit samples, clamped first so that a peak above 1 flattens and does not wrap:
  // 1.5 gives 32767, 0.5 gives 16384, -1 gives -32767.
  std::vector<std::int16_t> pcm16(pcm->samples.size());
  std::transform(pcm->samples.begin(), pcm->samples.end(), pcm16.begin(), [](float x) {
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
  });
  // Clears any error left by an earlier call, which would otherwise be blamed on this clip.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm16.data(), static_cast<ALsizei>(pcm16.size() * sizeof(std::int16_t)), pcm->sampleRate);
  if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
    Log("Sound clip '" + clip.name + "' could not be loaded into the sound device (AL error " + std::to_string(code) + "); it plays nothing");
    if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
    return 0;
  }
  return entry->second = buffer;
}

// Tries the cheapest way first: reclaim ended voices, reuse an idle one, add a source while the
// pool has room, and only then take over a sounding voice. The caller must mark the result busy,
// or the next call may hand it out again.
OpenAlAudio::Voice* OpenAlAudio::FreeVoice() {
  for (Voice& voice : voices_)
    if (voice.busy && !Sounding(voice)) Silence(voice);  // a one-shot that has ended
  for (Voice& voice : voices_)
    if (!voice.busy) return &voice;
  if (static_cast<int>(voices_.size()) < kMaxVoices) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // A device may offer fewer sources than kMaxVoices; a refusal falls through to taking over a
    // voice.
    if (alGetError() == AL_NO_ERROR) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0);
      Voice& voice = voices_.emplace_back();
      voice.source = source;
      return &voice;
    }
  }
  // Every voice is busy: the oldest one-shot gives way, as a new sound matters more than
  // the tail of an old one; a loop gives way only when every voice is a loop.
  Voice* oldest = nullptr;
  for (Voice& voice : voices_) {
    // A one-shot beats a loop whatever their ages, and among equals the lower order wins. With a
    // loop of order 1 and one-shots of orders 5 and 3, the choice moves from 1 to 5 to 3.
    const bool better = !oldest || (oldest->loop && !voice.loop) || (oldest->loop == voice.loop && voice.order < oldest->order);
    if (better) oldest = &voice;
  }
  if (oldest) Silence(*oldest);
  return oldest;
}

// The state starts as stopped, so a query that fails counts as not sounding.
bool OpenAlAudio::Sounding(const Voice& voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// The address alone is not enough: a new source may be created where a destroyed one stood, and
// the emptied reference keeps it from controlling the old one's voices.
bool OpenAlAudio::OwnedBy(const Voice& voice, const AudioSource& source) const {
  return voice.busy && voice.owner == &source && voice.ownerAlive == &source;
}

// Frees the voice for reuse but keeps its OpenAL source, which is deleted only in the destructor.
void OpenAlAudio::Silence(Voice& voice) {
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  voice.busy = false;
  voice.owner = nullptr;
  voice.ownerAlive.reset();
}

// The window's sound

std::unique_ptr<AudioBackend> OpenSoundOrSilence(OpenAlAudio::Designs clips, const std::string& deviceName) {
  // Callers get a usable backend either way, so they need no null check.
  std::string error;
  if (auto device = OpenAlAudio::Open(clips, &error, deviceName)) return device;
  Log("No sound device: " + error + "; the game runs silently");
  return std::make_unique<RecordingAudio>();
}

}  // namespace rl
