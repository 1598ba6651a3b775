#pragma once
// The synthesis toolkit: oscillators, noise, filters, envelopes and notes from which the game
// designs its own sounds in code (so no sound file ships with the game).
//
// Every piece is repeatable: the same calls give the same samples on every run.
// Times are seconds at kRate samples a second; sample buffers are mono, -1..1 once levelled.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace rl::synth {

// ---- time ----

inline constexpr int kRate = 44100;  // samples per second of every clip
inline constexpr double kSecondsPerSample = 1.0 / kRate;
inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

inline int Index(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }  // sample at a time
inline float TimeOf(int index) { return static_cast<float>(index) / kRate; }                 // time of a sample

// ---- noise ----

// Repeatable white noise: the same clip sounds the same on every run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  float Between(float low, float high) { return low + (high - low) * (0.5f + 0.5f * Next()); }  // uniform

 private:
  std::uint32_t state_;
};

// A slow random value in -1..1: a new target `hz` times a second, reached smoothly.
class Wander {
 public:
  Wander(std::uint32_t seed, float hz) : noise_(seed), step_(std::max(1, static_cast<int>(kRate / hz))) {}
  float Next() {
    if (count_ == 0) {
      from_ = to_;
      to_ = noise_.Next();
      count_ = step_;
    }
    const float u = 1 - static_cast<float>(count_--) / step_;
    return from_ + (to_ - from_) * u * u * (3 - 2 * u);
  }

 private:
  Noise noise_;
  int step_, count_ = 0;
  float from_ = 0, to_ = 0;
};

// ---- oscillators ----

// One cycle of a waveform made of harmonics, read with linear interpolation: one look-up a
// sample instead of a sine per harmonic keeps the music's many notes cheap.
class Wavetable {
 public:
  Wavetable(std::initializer_list<float> harmonics);  // levels of harmonics 1, 2, …; scaled to a peak of 1
  float At(double cycle) const {                      // cycle in 0..1
    const double x = cycle * kSize;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return table_[i] + frac * (table_[i + 1] - table_[i]);
  }
  float AtPhase(std::uint32_t phase) const {  // a whole cycle is 2^32
    const std::uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
    return table_[i] + frac * (table_[i + 1] - table_[i]);
  }

 private:
  static constexpr int kSize = 2048, kFracBits = 32 - 11;
  std::array<float, kSize + 1> table_;
};

const Wavetable& SineTable();  // a plain sine
inline float SineOfCycles(double cycles) { return SineTable().At(cycles - std::floor(cycles)); }

// A running phase for an oscillator whose frequency may change every sample: a whole cycle
// is 2^32, so it wraps by itself and costs one add a sample.
class Phase {
 public:
  explicit Phase(double start = 0) : phase_(static_cast<std::uint32_t>((start - std::floor(start)) * kCycle)) {}
  float cycle() const { return static_cast<float>(phase_) * (1.0f / kCycle); }  // 0..1
  void Advance(float hz) {
    phase_ += static_cast<std::uint32_t>(std::clamp(hz, 0.0f, kRate / 2.0f) * static_cast<float>(kCycle * kSecondsPerSample));
  }
  float Sine(float hz) { return Read(SineTable(), hz); }  // this sample's sine, then one step on
  float Read(const Wavetable& table, float hz) {         // this sample of `table`, then one step on
    const float value = table.AtPhase(phase_);
    Advance(hz);
    return value;
  }

 private:
  static constexpr double kCycle = 4294967296.0;
  std::uint32_t phase_;
};

// Correction that takes the alias-making corner off a sawtooth's jump (band-limited step).
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

inline float Saw(float cycle, float dt) { return 2 * cycle - 1 - PolyBlep(cycle, dt); }  // dt: hz / kRate

// ---- filters ----

// Two-pole filter (the usual audio cookbook forms); retuning keeps its state, so a sweep is smooth.
class Filter {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass };
  Filter() = default;  // passes the sound through unchanged
  Filter(Kind kind, float hz, float q) { Tune(kind, hz, q); }
  void Tune(Kind kind, float hz, float q);
  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

inline Filter Lowpass(float hz, float q = 0.707f) { return {Filter::Kind::Lowpass, hz, q}; }
inline Filter Highpass(float hz, float q = 0.707f) { return {Filter::Kind::Highpass, hz, q}; }
inline Filter Bandpass(float hz, float q) { return {Filter::Kind::Bandpass, hz, q}; }  // 0 dB at the centre

// ---- envelopes (t in seconds from the onset) ----

inline float Decay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }
inline float Strike(float t, float attack, float tau) {  // a quick rise, then an exponential fall
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A shape over a sound, as points (u from 0 to 1, value) joined by smooth steps.
struct Point {
  float u, value;
};
using Curve = std::vector<Point>;
float At(const Curve& curve, float u);  // the curve's value at u (held flat beyond its ends)

inline float MidiHz(float note) { return 440.0f * std::exp2((note - 69) / 12); }  // 69: the A at 440 Hz

// ---- notes ----

// An instrument is a timbre and an envelope.
struct Instrument {
  const Wavetable* body;                // the steady timbre
  const Wavetable* bright = nullptr;    // extra partials that fade faster (plucks, bells)
  float brightTau = 0.1f;
  float attack = 0.01f, decayTau = 1, sustain = 0.5f, release = 0.2f;  // seconds, level
  float detuneCents = 0;                // a second copy this much sharp, for width
  float vibratoHz = 0, vibrato = 0, vibratoDelay = 0.2f;
};

struct Note {
  float start, seconds, midi, gain;  // seconds held; the release follows
  float bendCents = 0;               // the pitch glides this much over the note
};

// Mixes one note into `s`; with `wrap`, what runs past the end continues at the start (a loop).
void AddNote(Samples& s, const Instrument& instrument, const Note& note, bool wrap);

// ---- loops ----

// A small room: four damped combs into two all-passes, run around a loop so its tail rings
// across the join; `wet` is the room's share.
void AddLoopReverb(Samples& s, float wet);

// Turns a loop so that it starts at its quietest upward zero crossing near the start: the
// loop stays seamless (it is circular) and a start from rest does not click either.
void StartAtZeroCrossing(Samples& s);

// Runs `process` over the loop's last `warmUp` seconds, then over the whole loop, and keeps
// the whole round: the filters inside begin it in the state the loop's own end leaves them
// in, so the join has no seam. `warmUp` must outlast the filters' memory.
template <class Process>
void AroundTheLoop(Samples& s, float warmUp, Process process) {
  Samples out(s.size());
  for (std::size_t i = s.size() - std::min<std::size_t>(s.size(), Index(warmUp)); i < s.size(); ++i) process(s[i], i);
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = process(s[i], i);
  s = std::move(out);
}

}  // namespace rl::synth
