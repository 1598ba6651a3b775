// The game's own sounds, designed in code from the synthesis toolkit: the rifle, the bullet's
// impacts, the animals' death calls, the interface and the two loops.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "content/Sounds.h"
#include "platform/audio/Synth.h"

namespace {

using namespace rl::synth;

// ---------------------------------------------------------------------------------------------
// Metal, impacts

// A struck steel part: a bright tick and a few inharmonic ringing modes.
void AddClack(Samples& s, float at, float gain, float baseHz, float ringSeconds, std::uint32_t seed) {
  static constexpr float kRatios[] = {1.0f, 1.52f, 2.31f, 3.07f, 4.13f};
  static constexpr float kLevels[] = {0.55f, 0.8f, 0.6f, 0.4f, 0.25f};
  Noise noise(seed);
  Filter tick = Bandpass(baseHz * 2.4f, 1.1f);
  std::array<Phase, 5> modes;
  for (auto& mode : modes) mode = Phase(0.5 + 0.5 * noise.Next());
  Phase body(0);
  const int start = Index(at), end = std::min<int>(s.size(), start + Index(ringSeconds * 7 + 0.03f));
  for (int i = start; i < end; ++i) {
    const float t = TimeOf(i - start);
    float v = 1.6f * tick.Process(noise.Next()) * Decay(t, 0.0015f);
    for (int k = 0; k < 5; ++k) v += kLevels[k] * modes[k].Sine(baseHz * kRatios[k]) * Decay(t, ringSeconds / (1 + 0.6f * k));
    v += 0.5f * body.Sine(baseHz * 0.13f) * Decay(t, 0.012f);
    s[i] += gain * v * std::min(1.0f, t / 0.0003f);
  }
}

// Steel sliding on steel: band-limited noise at an uneven, rough level.
void AddScrape(Samples& s, float from, float to, float gain, float hz, std::uint32_t seed) {
  Noise noise(seed);
  Wander rough(seed + 1, 90);
  Filter band = Bandpass(hz, 2.5f), air = Highpass(hz * 1.8f);
  const int start = Index(from), end = std::min<int>(s.size(), Index(to));
  for (int i = start; i < end; ++i) {
    const float u = static_cast<float>(i - start) / (end - start);
    const float n = noise.Next();
    const float level = std::pow(std::sin(std::numbers::pi_v<float> * u), 0.6f) * (0.45f + 0.55f * std::abs(rough.Next()));
    s[i] += gain * level * (band.Process(n) * 2.2f + 0.25f * air.Process(n));
  }
}

// A small bright ringing object (a spent brass case): three inharmonic modes.
void AddRing(Samples& s, float at, float gain, float baseHz, std::uint32_t seed) {
  static constexpr float kRatios[] = {1.0f, 1.63f, 2.41f, 3.18f};
  static constexpr float kTaus[] = {0.085f, 0.06f, 0.045f, 0.03f};
  static constexpr float kLevels[] = {1.0f, 0.7f, 0.45f, 0.25f};
  Noise noise(seed);
  Filter tick = Bandpass(baseHz * 2, 1.5f);
  std::array<Phase, 4> modes;
  for (auto& mode : modes) mode = Phase(0.5 + 0.5 * noise.Next());
  const int start = Index(at), end = std::min<int>(s.size(), start + Index(0.5f));
  for (int i = start; i < end; ++i) {
    const float t = TimeOf(i - start);
    float v = 0.8f * tick.Process(noise.Next()) * Decay(t, 0.001f);
    for (int k = 0; k < 4; ++k) v += kLevels[k] * modes[k].Sine(baseHz * kRatios[k]) * Decay(t, kTaus[k]);
    s[i] += gain * v * std::min(1.0f, t / 0.0002f);
  }
}

// A blow on something soft or heavy: a falling low tone, a dull noise body and a slap.
struct ThudShape {
  float lowFromHz, lowToHz, sweepTau, lowTau, lowGain;  // the weight
  float bodyHz, bodyTau, bodyGain;                       // the dull noise of the blow
  float slapHz, slapTau, slapGain;                       // the surface
};

void AddThud(Samples& s, float at, const ThudShape& shape, std::uint32_t seed) {
  Noise noise(seed);
  Filter body = Lowpass(shape.bodyHz, 0.9f), slap = Bandpass(shape.slapHz, 1.2f);
  Phase low(0.25);
  const int start = Index(at);
  for (int i = start; i < static_cast<int>(s.size()); ++i) {
    const float t = TimeOf(i - start), n = noise.Next();
    const float hz = shape.lowToHz + (shape.lowFromHz - shape.lowToHz) * Decay(t, shape.sweepTau);
    float v = shape.lowGain * low.Sine(hz) * Strike(t, 0.002f, shape.lowTau);
    v += shape.bodyGain * 2.5f * body.Process(n) * Strike(t, 0.001f, shape.bodyTau);
    v += shape.slapGain * 2 * slap.Process(n) * Decay(t, shape.slapTau);
    s[i] += v;
  }
}

// ---------------------------------------------------------------------------------------------
// Animal calls: a buzzing throat (sawtooth or nasal pulse) through three moving formants,
// with breath noise, a growl flutter and a little saturation.

struct Formant {
  float hz, q, gain;
};

struct CallShape {
  float start = 0, seconds = 1;
  Curve pitch;                          // the fundamental, Hz
  Curve level{{0, 0}, {0.1f, 1}, {0.7f, 0.8f}, {1, 0}};  // loudness
  Curve open{{0, 0}, {0.3f, 1}, {1, 0.3f}};              // 0: `closed` formants, 1: `opened`
  std::array<Formant, 3> closed, opened;
  float breath = 0.2f;                  // noise share of the excitation
  float growlHz = 0, growl = 0;         // a throat rattle: amplitude flutter
  float vibratoHz = 0, vibrato = 0;     // pitch wobble, as a fraction of the pitch
  float jitter = 0.01f;                 // random pitch wander, as a fraction
  float nasal = 0;                      // 0: sawtooth, 1: narrow pulse
  float pure = 0;                       // share of a plain sine in the throat (a howl is nearly pure)
  float drive = 1;                      // saturation: above 1 rasps
  float darkHz = 8000;                  // the mouth's upper limit: big animals sound darker
  float gain = 1;
  std::uint32_t seed = 1;
};

void AddCall(Samples& s, const CallShape& c) {
  Noise noise(c.seed);
  Wander wander(c.seed + 1, 18), rattle(c.seed + 2, 60);
  std::array<Filter, 3> formants;
  Filter dark = Lowpass(c.darkHz);
  Phase throat(0), vibrato(0), growl(0);
  const int start = Index(c.start), length = Index(c.seconds);
  const float saturation = std::tanh(c.drive);
  for (int j = 0; j < length && start + j < static_cast<int>(s.size()); ++j) {
    const float u = static_cast<float>(j) / length;
    if (j % 32 == 0) {
      const float open = At(c.open, u);
      for (int k = 0; k < 3; ++k) {
        const Formant& a = c.closed[k];
        const Formant& b = c.opened[k];
        formants[k].Tune(Filter::Kind::Bandpass, a.hz + (b.hz - a.hz) * open, a.q + (b.q - a.q) * open);
      }
    }
    const float hz = At(c.pitch, u) * (1 + c.vibrato * vibrato.Sine(c.vibratoHz) + c.jitter * wander.Next());
    const float cycle = static_cast<float>(throat.cycle()), dt = hz / kRate;
    const float shifted = cycle + 0.85f < 1 ? cycle + 0.85f : cycle - 0.15f;
    const float pulse = Saw(cycle, dt) - Saw(shifted, dt);  // a narrow pulse: two saws apart
    const float buzz = (1 - c.nasal) * Saw(cycle, dt) + c.nasal * pulse;
    const float voiced = (1 - c.pure) * buzz + c.pure * 2 * SineTable().AtPhase(static_cast<std::uint32_t>(cycle * 4294967295.0f));
    throat.Advance(hz);
    const float excitation = (1 - c.breath) * voiced + c.breath * 1.5f * noise.Next();
    const float open = At(c.open, u);
    float v = 0;
    for (int k = 0; k < 3; ++k) v += (c.closed[k].gain + (c.opened[k].gain - c.closed[k].gain) * open) * formants[k].Process(excitation);
    const float flutter = 1 - c.growl * (0.5f + 0.5f * growl.Sine(c.growlHz * (1 + 0.2f * rattle.Next())));
    if (c.drive > 1) v = std::tanh(c.drive * v) / saturation;
    s[start + j] += c.gain * At(c.level, u) * flutter * dark.Process(v);
  }
}

// ---------------------------------------------------------------------------------------------
// The clips

namespace design {

void RifleShot(Samples& s) {
  Noise noise(11);
  Filter crack = Highpass(2200), body = Lowpass(420, 0.8f), tail;
  Phase boom(0.25);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = TimeOf(i), n = noise.Next();
    if (i % 32 == 0) tail.Tune(Filter::Kind::Lowpass, 280 + 1900 * Decay(t, 0.22f), 0.7f);
    // The bullet's crack: a sharp pressure wave, then hard bright noise.
    float v = t < 0.0007f ? 0.9f : (t < 0.0014f ? -0.9f : 0.0f);
    v += 1.3f * crack.Process(n) * Decay(t, 0.004f);
    // The muzzle's boom: a falling low tone and a dull noise body.
    v += 0.9f * boom.Sine(38 + 95 * Decay(t, 0.04f)) * Strike(t, 0.002f, 0.16f);
    v += 3.2f * body.Process(n) * Strike(t, 0.001f, 0.09f);
    // The roll in the air that follows.
    v += 1.3f * tail.Process(n) * Strike(t, 0.02f, 0.38f);
    s[i] = v;
  }
  // Echoes off the hills: later, darker and fainter copies.
  const Samples dry = s;
  struct Echo {
    float delay, gain, hz;
  };
  for (Echo echo : {Echo{0.21f, 0.32f, 900}, Echo{0.47f, 0.17f, 600}, Echo{0.78f, 0.08f, 420}}) {
    Filter dark = Lowpass(echo.hz);
    const int d = Index(echo.delay);
    for (int i = d; i < static_cast<int>(s.size()); ++i) s[i] += echo.gain * dark.Process(dry[i - d]);
  }
  for (float& x : s) x = std::tanh(1.4f * x);
}

void BoltStart(Samples& s) {  // the handle lifts, the bolt slides back and stops
  AddClack(s, 0.0f, 1.0f, 1400, 0.022f, 21);
  AddScrape(s, 0.03f, 0.17f, 0.22f, 3200, 22);
  AddClack(s, 0.17f, 0.85f, 1900, 0.03f, 23);
}

void BoltEnd(Samples& s) {  // the bolt slides home, the chamber closes, the handle drops
  AddScrape(s, 0.0f, 0.12f, 0.22f, 2800, 31);
  AddClack(s, 0.12f, 1.0f, 1600, 0.035f, 32);
  AddClack(s, 0.2f, 0.55f, 1200, 0.02f, 33);
}

void ReloadStart(Samples& s) {  // the magazine catch lets go and the magazine slides out
  AddClack(s, 0.0f, 0.75f, 900, 0.04f, 41);
  AddThud(s, 0.005f, {220, 140, 0.01f, 0.03f, 0.35f, 900, 0.02f, 0.3f, 1800, 0.004f, 0.0f}, 42);
  AddScrape(s, 0.08f, 0.3f, 0.15f, 1800, 43);
  AddClack(s, 0.3f, 0.5f, 1300, 0.02f, 44);
}

void ReloadEnd(Samples& s) {  // a fresh magazine slides in and seats
  AddScrape(s, 0.0f, 0.15f, 0.2f, 2200, 51);
  AddClack(s, 0.15f, 1.0f, 1100, 0.045f, 52);
  AddThud(s, 0.15f, {200, 120, 0.01f, 0.04f, 0.4f, 800, 0.02f, 0.3f, 1800, 0.004f, 0.0f}, 53);
  AddClack(s, 0.19f, 0.5f, 2100, 0.02f, 54);
}

void ShellClink(Samples& s) {  // a spent case hits the ground and bounces twice
  AddRing(s, 0.0f, 1.0f, 3300, 61);
  AddRing(s, 0.13f, 0.45f, 3390, 62);
  AddRing(s, 0.22f, 0.2f, 3250, 63);
  AddRing(s, 0.27f, 0.08f, 3350, 64);
}

void HitBody(Samples& s) { AddThud(s, 0, {140, 60, 0.02f, 0.08f, 1.0f, 700, 0.05f, 0.9f, 1400, 0.008f, 0.4f}, 71); }

void HitHead(Samples& s) {  // lighter and sharper, with a bony knock
  AddThud(s, 0, {260, 110, 0.01f, 0.04f, 0.7f, 1500, 0.025f, 0.6f, 3000, 0.005f, 0.7f}, 72);
  AddClack(s, 0, 0.3f, 620, 0.018f, 73);
}

void HitGround(Samples& s) {  // heavy and dull, with dirt thrown up
  AddThud(s, 0, {90, 45, 0.03f, 0.12f, 1.0f, 300, 0.09f, 1.2f, 2500, 0.004f, 0.15f}, 74);
  Noise noise(75);
  Filter grit = Highpass(3000);
  for (int grain = 0; grain < 24; ++grain) {
    const int start = Index(noise.Between(0.005f, 0.16f));
    const float gain = noise.Between(0.03f, 0.12f);
    for (int i = start; i < std::min<int>(s.size(), start + Index(0.012f)); ++i)
      s[i] += gain * grit.Process(noise.Next()) * Decay(TimeOf(i - start), 0.002f);
  }
}

// The hit mark's tick: a tiny bright blip with a click on top, over in a few hundredths of a second.
void MarkTick(Samples& s, float hz, float click, std::uint32_t seed) {
  Noise noise(seed);
  Filter tick = Bandpass(hz * 2.2f, 1.4f);
  Phase blip(0), under(0.25);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = TimeOf(i);
    s[i] = click * tick.Process(noise.Next()) * Decay(t, 0.0012f) + 0.7f * blip.Sine(hz) * Strike(t, 0.0004f, 0.012f) +
           0.35f * under.Sine(hz * 0.5f) * Strike(t, 0.0008f, 0.02f);
  }
}

void MarkTickBody(Samples& s) { MarkTick(s, 1750, 0.5f, 121); }
void MarkTickHead(Samples& s) {  // higher and brighter, with a second tick just after: a "ti-tick"
  MarkTick(s, 2600, 0.8f, 122);
  Samples second(s.size());
  MarkTick(second, 3100, 0.6f, 123);
  const int d = Index(0.035f);
  for (int i = d; i < static_cast<int>(s.size()); ++i) s[i] += 0.6f * second[i - d];
}

void DeathStag(Samples& s) {  // a deep, groaning bellow
  CallShape c;
  c.seconds = 1.3f;
  c.pitch = {{0, 90}, {0.15f, 130}, {0.5f, 115}, {0.85f, 85}, {1, 68}};
  c.level = {{0, 0}, {0.08f, 1}, {0.6f, 0.85f}, {1, 0}};
  c.open = {{0, 0}, {0.25f, 1}, {0.7f, 0.8f}, {1, 0.2f}};
  c.closed = {{{350, 5, 1}, {800, 6, 0.6f}, {2300, 8, 0.3f}}};
  c.opened = {{{650, 4, 1}, {1100, 5, 0.7f}, {2500, 8, 0.35f}}};
  c.breath = 0.3f, c.growlHz = 28, c.growl = 0.5f, c.jitter = 0.03f, c.drive = 2, c.darkHz = 4500, c.seed = 81;
  AddCall(s, c);
}

void DeathRabbit(Samples& s) {  // two shrill squeals
  CallShape c;
  c.seconds = 0.34f;
  c.pitch = {{0, 900}, {0.2f, 1500}, {0.6f, 1350}, {1, 800}};
  c.level = {{0, 0}, {0.05f, 1}, {0.7f, 0.7f}, {1, 0}};
  c.closed = {{{1800, 4, 1}, {3000, 5, 0.7f}, {4200, 6, 0.4f}}};
  c.opened = {{{2200, 4, 1}, {3400, 5, 0.7f}, {4600, 6, 0.4f}}};
  c.breath = 0.25f, c.vibratoHz = 14, c.vibrato = 0.03f, c.jitter = 0.02f, c.seed = 82;
  AddCall(s, c);
  c.start = 0.38f, c.seconds = 0.2f, c.gain = 0.6f, c.seed = 83;
  c.pitch = {{0, 1100}, {0.3f, 1300}, {1, 650}};
  AddCall(s, c);
}

void DeathWolf(Samples& s) {  // a yelp that rises into a short, falling howl
  CallShape c;
  c.seconds = 1.5f;
  c.pitch = {{0, 380}, {0.15f, 620}, {0.55f, 580}, {0.85f, 470}, {1, 330}};
  c.level = {{0, 0}, {0.12f, 0.9f}, {0.7f, 0.8f}, {1, 0}};
  c.open = {{0, 0.1f}, {0.3f, 0.9f}, {0.8f, 0.6f}, {1, 0}};
  c.closed = {{{320, 6, 1}, {700, 7, 0.4f}, {2600, 10, 0.1f}}};
  c.opened = {{{550, 5, 1}, {950, 6, 0.5f}, {2700, 10, 0.15f}}};
  c.breath = 0.08f, c.vibratoHz = 5, c.vibrato = 0.015f, c.jitter = 0.01f, c.pure = 0.75f, c.darkHz = 3500, c.seed = 84;
  AddCall(s, c);
}

void DeathBoar(Samples& s) {  // a grunt that breaks into a squeal
  CallShape grunt;
  grunt.seconds = 0.3f;
  grunt.pitch = {{0, 150}, {1, 120}};
  grunt.level = {{0, 0}, {0.1f, 1}, {0.6f, 0.8f}, {1, 0}};
  grunt.closed = grunt.opened = {{{500, 4, 1}, {1200, 5, 0.6f}, {2500, 6, 0.3f}}};
  grunt.breath = 0.5f, grunt.growlHz = 35, grunt.growl = 0.8f, grunt.jitter = 0.05f, grunt.drive = 2.5f, grunt.darkHz = 4000, grunt.seed = 85;
  AddCall(s, grunt);
  CallShape squeal;
  squeal.start = 0.25f, squeal.seconds = 0.65f;
  squeal.pitch = {{0, 500}, {0.3f, 760}, {1, 430}};
  squeal.closed = {{{1100, 5, 1}, {2300, 6, 0.7f}, {3500, 7, 0.4f}}};
  squeal.opened = {{{1300, 5, 1}, {2500, 6, 0.7f}, {3700, 7, 0.4f}}};
  squeal.breath = 0.3f, squeal.growlHz = 30, squeal.growl = 0.4f, squeal.jitter = 0.03f, squeal.drive = 2.5f, squeal.seed = 86;
  AddCall(s, squeal);
}

void DeathEagle(Samples& s) {  // a short chirp, then a long rasping screech
  CallShape c;
  c.seconds = 0.12f;
  c.pitch = {{0, 2400}, {1, 2900}};
  c.level = {{0, 0}, {0.2f, 0.7f}, {1, 0}};
  c.closed = c.opened = {{{2800, 4, 1}, {4200, 5, 0.5f}, {6000, 6, 0.3f}}};
  c.breath = 0.35f, c.nasal = 0.3f, c.darkHz = 12000, c.seed = 87;
  AddCall(s, c);
  c.start = 0.15f, c.seconds = 0.7f, c.seed = 88;
  c.pitch = {{0, 2600}, {0.1f, 3100}, {0.6f, 2700}, {1, 1900}};
  c.level = {{0, 0}, {0.06f, 1}, {0.7f, 0.7f}, {1, 0}};
  c.growlHz = 22, c.growl = 0.35f, c.vibratoHz = 9, c.vibrato = 0.02f;
  AddCall(s, c);
}

void DeathDuck(Samples& s) {  // three quacks, each weaker and lower
  CallShape c;
  c.seconds = 0.18f;
  c.level = {{0, 0}, {0.1f, 1}, {0.5f, 0.8f}, {1, 0}};
  c.open = {{0, 0}, {0.2f, 1}, {1, 0.4f}};
  c.closed = {{{900, 8, 1}, {1800, 8, 0.8f}, {2900, 9, 0.5f}}};
  c.opened = {{{1100, 7, 1}, {2000, 8, 0.8f}, {3100, 9, 0.5f}}};
  c.breath = 0.15f, c.nasal = 0.8f, c.drive = 3, c.darkHz = 5000;
  const float starts[] = {0.0f, 0.22f, 0.45f}, gains[] = {1.0f, 0.8f, 0.55f}, drops[] = {0, 20, 50};
  for (int k = 0; k < 3; ++k) {
    c.start = starts[k], c.gain = gains[k], c.seed = 89 + k;
    c.pitch = {{0, 320 - drops[k]}, {0.3f, 300 - drops[k]}, {1, 240 - drops[k]}};
    AddCall(s, c);
  }
}

void DeathBear(Samples& s) {  // a deep, rattling roar
  CallShape c;
  c.seconds = 1.5f;
  c.pitch = {{0, 60}, {0.2f, 95}, {0.6f, 80}, {1, 50}};
  c.level = {{0, 0}, {0.1f, 1}, {0.65f, 0.8f}, {1, 0}};
  c.closed = {{{450, 3, 1}, {850, 4, 0.7f}, {2100, 6, 0.3f}}};
  c.opened = {{{600, 3, 1}, {1050, 4, 0.7f}, {2300, 6, 0.35f}}};
  c.breath = 0.45f, c.growlHz = 24, c.growl = 0.7f, c.jitter = 0.05f, c.drive = 3, c.darkHz = 3000, c.seed = 92;
  AddCall(s, c);
}

void DeathLion(Samples& s) {  // a swelling roar that sinks into a groan
  CallShape c;
  c.seconds = 1.7f;
  c.pitch = {{0, 110}, {0.2f, 160}, {0.5f, 140}, {0.8f, 100}, {1, 70}};
  c.level = {{0, 0}, {0.15f, 1}, {0.6f, 0.85f}, {1, 0}};
  c.open = {{0, 0}, {0.2f, 1}, {0.75f, 0.7f}, {1, 0}};
  c.closed = {{{500, 4, 1}, {900, 5, 0.7f}, {2400, 7, 0.3f}}};
  c.opened = {{{750, 4, 1}, {1200, 5, 0.7f}, {2600, 7, 0.3f}}};
  c.breath = 0.35f, c.growlHz = 30, c.growl = 0.6f, c.jitter = 0.03f, c.drive = 2.5f, c.darkHz = 3500, c.seed = 93;
  AddCall(s, c);
}

void Howl(Samples& s) {  // a nearly pure tone that swoops up, holds with a slow waver and sinks
  CallShape c;
  c.seconds = 2.6f;
  c.pitch = {{0, 300}, {0.18f, 520}, {0.3f, 560}, {0.7f, 545}, {0.88f, 470}, {1, 360}};
  c.level = {{0, 0}, {0.12f, 0.8f}, {0.3f, 1}, {0.75f, 0.85f}, {1, 0}};
  c.open = {{0, 0.1f}, {0.25f, 1}, {0.8f, 0.8f}, {1, 0.1f}};
  c.closed = {{{340, 6, 1}, {720, 7, 0.35f}, {2600, 10, 0.08f}}};
  c.opened = {{{600, 5, 1}, {1000, 6, 0.45f}, {2800, 10, 0.12f}}};
  c.breath = 0.05f, c.vibratoHz = 4.5f, c.vibrato = 0.012f, c.jitter = 0.006f, c.pure = 0.85f, c.darkHz = 3200, c.seed = 94;
  AddCall(s, c);
}

void GrowlWolf(Samples& s) {  // a snarl: a rattling, nasal buzz that swells and breaks off
  CallShape c;
  c.seconds = 0.95f;
  c.pitch = {{0, 120}, {0.3f, 150}, {0.7f, 140}, {1, 110}};
  c.level = {{0, 0}, {0.15f, 0.9f}, {0.5f, 1}, {0.85f, 0.8f}, {1, 0}};
  c.open = {{0, 0.2f}, {0.4f, 0.8f}, {1, 0.4f}};
  c.closed = {{{500, 5, 1}, {1300, 6, 0.6f}, {2800, 8, 0.35f}}};
  c.opened = {{{700, 5, 1}, {1600, 6, 0.7f}, {3000, 8, 0.4f}}};
  c.breath = 0.4f, c.growlHz = 32, c.growl = 0.85f, c.jitter = 0.05f, c.nasal = 0.4f, c.drive = 3, c.darkHz = 4500, c.seed = 131;
  AddCall(s, c);
}

void GrowlLion(Samples& s) {  // a deep grunt swelling into a short roar
  CallShape c;
  c.seconds = 1.25f;
  c.pitch = {{0, 70}, {0.25f, 120}, {0.55f, 135}, {1, 80}};
  c.level = {{0, 0}, {0.2f, 0.8f}, {0.5f, 1}, {0.8f, 0.7f}, {1, 0}};
  c.open = {{0, 0}, {0.45f, 1}, {1, 0.3f}};
  c.closed = {{{400, 4, 1}, {850, 5, 0.6f}, {2200, 7, 0.25f}}};
  c.opened = {{{700, 4, 1}, {1150, 5, 0.7f}, {2500, 7, 0.3f}}};
  c.breath = 0.4f, c.growlHz = 26, c.growl = 0.7f, c.jitter = 0.04f, c.drive = 3, c.darkHz = 3200, c.seed = 132;
  AddCall(s, c);
}

void GrowlBear(Samples& s) {  // a low, rolling growl with a wet rattle
  CallShape c;
  c.seconds = 1.3f;
  c.pitch = {{0, 55}, {0.3f, 80}, {0.7f, 72}, {1, 50}};
  c.level = {{0, 0}, {0.2f, 1}, {0.75f, 0.85f}, {1, 0}};
  c.closed = {{{380, 3, 1}, {800, 4, 0.7f}, {1900, 6, 0.3f}}};
  c.opened = {{{520, 3, 1}, {950, 4, 0.7f}, {2100, 6, 0.35f}}};
  c.breath = 0.5f, c.growlHz = 20, c.growl = 0.9f, c.jitter = 0.06f, c.drive = 3.5f, c.darkHz = 2600, c.seed = 133;
  AddCall(s, c);
}

void Bite(Samples& s) {  // jaws snapping shut, then a short tearing rasp
  AddThud(s, 0, {180, 80, 0.01f, 0.05f, 0.8f, 1200, 0.03f, 0.9f, 3200, 0.004f, 0.9f}, 141);
  AddClack(s, 0.004f, 0.35f, 900, 0.012f, 142);
  Noise noise(143);
  Wander rough(144, 70);
  Filter tear = Bandpass(1400, 1.2f);
  const int start = Index(0.05f), end = std::min<int>(s.size(), Index(0.32f));
  for (int i = start; i < end; ++i) {
    const float u = static_cast<float>(i - start) / (end - start);
    s[i] += 0.55f * std::sin(3.14159265f * u) * (0.4f + 0.6f * std::abs(rough.Next())) * tear.Process(noise.Next());
  }
}

void TimerBeep(Samples& s) {  // one short two-tone beep, then silence to the end of the second
  static const Wavetable tone{1, 0.3f, 0.08f};
  Phase phase(0);
  for (int i = 0; i < Index(0.16f); ++i) {
    const float t = TimeOf(i);
    const float level = std::min({1.0f, t / 0.003f, (0.16f - t) / 0.03f});
    s[i] = level * (0.75f + 0.25f * Decay(t, 0.04f)) * phase.Read(tone, 1480);
  }
}

void ButtonClick(Samples& s) {
  Noise noise(101);
  Filter tick = Bandpass(4200, 1.5f);
  Phase blip(0), pop(0.25);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = TimeOf(i);
    s[i] = 0.5f * tick.Process(noise.Next()) * Decay(t, 0.0015f) + 0.6f * blip.Sine(2300) * Strike(t, 0.0005f, 0.006f) +
           0.4f * pop.Sine(420) * Strike(t, 0.001f, 0.006f);
  }
}

const Wavetable& BrassTable() {
  static const Wavetable table{1, 0.6f, 0.42f, 0.26f, 0.16f, 0.1f, 0.06f};
  return table;
}
const Wavetable& WarmTable() {
  static const Wavetable table{1, 0.35f, 0.18f, 0.08f, 0.05f};
  return table;
}
const Wavetable& SoftTable() {  // odd harmonics only: hollow and mellow
  static const Wavetable table{1, 0, 0.11f, 0, 0.04f};
  return table;
}
const Wavetable& BellTable() {
  static const Wavetable table{0, 0.5f, 0, 0.3f, 0, 0.15f};
  return table;
}

void MissionComplete(Samples& s) {  // D major, up the chord to the octave, and a bright hold
  const Instrument horn{&BrassTable(), &BellTable(), 0.08f, 0.006f, 0.35f, 0.35f, 0.45f, 6};
  const Instrument pad{&WarmTable(), nullptr, 0.1f, 0.05f, 1.0f, 0.6f, 0.45f, 8};
  const float notes[] = {74, 78, 81, 86};
  for (int k = 0; k < 4; ++k) AddNote(s, horn, {0.09f * k, 1.05f - 0.09f * k, notes[k], k == 3 ? 0.34f : 0.26f}, false);
  for (float midi : {62.0f, 69.0f, 74.0f}) AddNote(s, pad, {0.27f, 0.78f, midi, 0.12f}, false);
  AddNote(s, {&SineTable(), &BellTable(), 0.1f, 0.003f, 0.25f, 0, 0.1f}, {0.36f, 0.3f, 98, 0.07f}, false);
}

void MissionFailed(Samples& s) {  // D minor, stepping down to a sagging tonic
  const Instrument soft{&SoftTable(), nullptr, 0.1f, 0.02f, 0.6f, 0.5f, 0.22f, 5};
  const Instrument pad{&WarmTable(), nullptr, 0.1f, 0.15f, 1.0f, 0.7f, 0.3f, 6};
  AddNote(s, soft, {0.0f, 0.22f, 69, 0.3f}, false);
  AddNote(s, soft, {0.25f, 0.22f, 65, 0.3f}, false);
  AddNote(s, soft, {0.5f, 0.22f, 64, 0.3f}, false);
  AddNote(s, soft, {0.75f, 0.42f, 62, 0.34f, -35}, false);
  AddNote(s, pad, {0.75f, 0.4f, 50, 0.16f}, false);
  AddNote(s, pad, {0.75f, 0.4f, 53, 0.1f}, false);
}

void WaterAmbience(Samples& s) {
  const int n = static_cast<int>(s.size());
  const float loop = TimeOf(n);
  Noise noise(111);
  Samples white(n);
  for (float& x : white) x = noise.Next();
  // A wash of low noise and a softer ripple; their levels swell in whole cycles of the loop.
  Filter wash1 = Lowpass(650, 0.6f), wash2 = Lowpass(650, 0.6f), ripple = Bandpass(1900, 0.9f);
  s = white;
  AroundTheLoop(s, 0.5f, [&](float x, std::size_t i) {
    const float t = TimeOf(static_cast<int>(i)) / loop;
    const float swell = 0.65f + 0.2f * SineOfCycles(3 * t) + 0.15f * SineOfCycles(7 * t + 0.16);
    const float glint = 0.5f + 0.5f * SineOfCycles(5 * t + 0.32);
    return swell * 2.5f * wash2.Process(wash1.Process(x)) + 0.12f * glint * ripple.Process(x);
  });
  // Water lapping at the bank: slow, soft swells of darker noise.
  for (float at = 0.4f; at < loop; at += noise.Between(1.2f, 2.1f)) {
    Filter lap = Lowpass(noise.Between(300, 500), 0.7f);
    const float gain = noise.Between(0.25f, 0.45f);
    const int rise = Index(0.18f);
    const float fall = std::exp(-1.0f / (kRate * 0.25f));
    float level = 0;
    for (int j = 0, i = Index(at); j < Index(1.0f); ++j, i = i + 1 == n ? 0 : i + 1) {
      level = j < rise ? static_cast<float>(j) / rise : level * fall;
      s[i] += gain * 3 * lap.Process(noise.Next()) * level;
    }
  }
  // Bubbles: small rising chirps scattered around the loop, wrapping past its end.
  for (int bubble = 0; bubble < 45; ++bubble) {
    const int start = Index(noise.Between(0, loop));
    const float hz = noise.Between(350, 1500), tau = noise.Between(0.012f, 0.04f), gain = noise.Between(0.02f, 0.08f);
    const float fall = std::exp(-1.0f / (kRate * tau));
    float level = 1;
    Phase phase(0);
    for (int j = 0, i = start; j < Index(tau * 6); ++j, i = i + 1 == n ? 0 : i + 1) {
      const float t = TimeOf(j), onset = std::min(1.0f, t / 0.001f);
      s[i] += gain * onset * level * phase.Sine(hz * (1 + 6 * t));
      level *= fall;
    }
  }
  StartAtZeroCrossing(s);
}

void MenuMusic(Samples& s) {
  // Eight calm bars at 80 beats a minute in D major; the last bar (A) leads back to the first.
  constexpr float kBeat = 0.75f;
  struct Bar {
    std::array<float, 3> chord;  // pad notes
    float bass;
  };
  const Bar bars[8] = {{{62, 66, 69}, 38}, {{62, 66, 71}, 35}, {{62, 67, 71}, 43}, {{61, 64, 69}, 45},
                       {{62, 66, 69}, 38}, {{61, 66, 69}, 42}, {{62, 67, 71}, 43}, {{61, 64, 69}, 45}};
  const Instrument pad{&WarmTable(), nullptr, 0.1f, 0.6f, 4.0f, 0.6f, 1.1f, 7};
  const Instrument bass{&WarmTable(), nullptr, 0.1f, 0.012f, 0.9f, 0.25f, 0.35f};
  const Instrument pluck{&SineTable(), &BellTable(), 0.05f, 0.004f, 0.4f, 0, 0.12f};
  const Instrument flute{&SoftTable(), nullptr, 0.1f, 0.07f, 1.5f, 0.75f, 0.2f, 0, 5, 0.004f, 0.25f};
  for (int bar = 0; bar < 8; ++bar) {
    const float t0 = bar * 4 * kBeat;
    const Bar& b = bars[bar];
    for (float midi : b.chord) AddNote(s, pad, {t0, 4 * kBeat, midi, 0.11f}, true);
    AddNote(s, bass, {t0, 1.8f * kBeat, b.bass, 0.32f}, true);
    AddNote(s, bass, {t0 + 2 * kBeat, 1.8f * kBeat, b.bass + 7, 0.2f}, true);
    // An arpeggio in eighths over the chord, an octave up.
    const float tones[4] = {b.chord[0] + 12, b.chord[1] + 12, b.chord[2] + 12, b.chord[0] + 24};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int e = 0; e < 8; ++e) AddNote(s, pluck, {t0 + e * kBeat / 2, kBeat / 2, tones[pattern[e]], e % 2 ? 0.06f : 0.08f}, true);
  }
  // The tune, in beats: (note, length); 0 is a rest.
  const std::pair<float, float> tune[] = {
      {69, 1.5f}, {66, 0.5f}, {69, 1}, {74, 1},            // D
      {73, 1.5f}, {71, 0.5f}, {66, 2},                     // Bm
      {67, 1}, {71, 1}, {74, 1}, {76, 1},                  // G
      {76, 1.5f}, {74, 0.5f}, {73, 2},                     // A
      {78, 1.5f}, {76, 0.5f}, {74, 1}, {69, 1},            // D
      {73, 1.5f}, {74, 0.5f}, {76, 1}, {73, 1},            // F#m
      {71, 1}, {74, 1}, {76, 1}, {71, 1},                  // G, Em
      {69, 2.5f}, {0, 1.5f}};                              // A
  float beat = 0;
  for (auto [midi, beats] : tune) {
    if (midi > 0) AddNote(s, flute, {beat * kBeat, beats * kBeat * 0.92f, midi, 0.26f}, true);
    beat += beats;
  }
  AddLoopReverb(s, 0.35f);
  StartAtZeroCrossing(s);
}

}  // namespace design
}  // namespace

// ---------------------------------------------------------------------------------------------
// The game's clips: name, length in seconds at pitch 1, loudest sample, whether it loops, design

namespace sounds {

const rl::ClipDesign RifleShot{{"rifle_shot", 1.2f}, 0.95f, false, design::RifleShot};
const rl::ClipDesign BoltStart{{"bolt_start", 0.3f}, 0.7f, false, design::BoltStart};
const rl::ClipDesign BoltEnd{{"bolt_end", 0.3f}, 0.7f, false, design::BoltEnd};
const rl::ClipDesign ReloadStart{{"reload_start", 0.4f}, 0.7f, false, design::ReloadStart};
const rl::ClipDesign ReloadEnd{{"reload_end", 0.35f}, 0.7f, false, design::ReloadEnd};
const rl::ClipDesign ShellClink{{"shell_clink", 0.4f}, 0.5f, false, design::ShellClink};

const rl::ClipDesign HitBody{{"hit_body", 0.3f}, 0.85f, false, design::HitBody};
const rl::ClipDesign HitHead{{"hit_head", 0.25f}, 0.85f, false, design::HitHead};
const rl::ClipDesign HitGround{{"hit_ground", 0.4f}, 0.8f, false, design::HitGround};

const rl::ClipDesign MarkTickBody{{"mark_tick_body", 0.08f}, 0.5f, false, design::MarkTickBody};
const rl::ClipDesign MarkTickHead{{"mark_tick_head", 0.12f}, 0.55f, false, design::MarkTickHead};

const rl::ClipDesign DeathStag{{"death_stag", 1.3f}, 0.85f, false, design::DeathStag};
const rl::ClipDesign DeathRabbit{{"death_rabbit", 0.6f}, 0.7f, false, design::DeathRabbit};
const rl::ClipDesign DeathWolf{{"death_wolf", 1.5f}, 0.8f, false, design::DeathWolf};
const rl::ClipDesign DeathBoar{{"death_boar", 0.9f}, 0.85f, false, design::DeathBoar};
const rl::ClipDesign DeathEagle{{"death_eagle", 0.85f}, 0.7f, false, design::DeathEagle};
const rl::ClipDesign DeathDuck{{"death_duck", 0.65f}, 0.75f, false, design::DeathDuck};
const rl::ClipDesign DeathBear{{"death_bear", 1.5f}, 0.9f, false, design::DeathBear};
const rl::ClipDesign DeathLion{{"death_lion", 1.7f}, 0.9f, false, design::DeathLion};
const rl::ClipDesign Howl{{"howl", 2.8f}, 0.8f, false, design::Howl};
const rl::ClipDesign GrowlWolf{{"growl_wolf", 1.0f}, 0.8f, false, design::GrowlWolf};
const rl::ClipDesign GrowlLion{{"growl_lion", 1.3f}, 0.85f, false, design::GrowlLion};
const rl::ClipDesign GrowlBear{{"growl_bear", 1.35f}, 0.85f, false, design::GrowlBear};
const rl::ClipDesign Bite{{"bite", 0.35f}, 0.8f, false, design::Bite};

const rl::ClipDesign ButtonClick{{"button_click", 0.06f}, 0.5f, false, design::ButtonClick};
const rl::ClipDesign MissionComplete{{"mission_complete", 1.6f}, 0.8f, false, design::MissionComplete};
const rl::ClipDesign MissionFailed{{"mission_failed", 1.4f}, 0.75f, false, design::MissionFailed};
const rl::ClipDesign TimerBeep{{"timer_beep", 1.0f}, 0.5f, true, design::TimerBeep};

const rl::ClipDesign WaterAmbience{{"water_ambience", 8.0f}, 0.45f, true, design::WaterAmbience};
const rl::ClipDesign MenuMusic{{"menu_music", 24.0f}, 0.7f, true, design::MenuMusic};

namespace {
constexpr const rl::ClipDesign* kAll[] = {
    &RifleShot, &BoltStart,   &BoltEnd,   &ReloadStart, &ReloadEnd,  &ShellClink, &HitBody,         &HitHead,
    &HitGround, &DeathStag,   &DeathRabbit, &DeathWolf, &DeathBoar,  &DeathEagle, &DeathDuck,       &DeathBear,
    &DeathLion, &Howl,      &ButtonClick, &MissionComplete, &MissionFailed, &TimerBeep, &WaterAmbience, &MenuMusic,
    &MarkTickBody, &MarkTickHead, &GrowlWolf, &GrowlLion, &GrowlBear, &Bite,
};
}  // namespace

std::span<const rl::ClipDesign* const> All() { return kAll; }

}  // namespace sounds
