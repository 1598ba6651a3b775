/*
 * Supplies the pieces sounds are built from: wavetables, filter coefficients, smooth curves, notes
 * and the finishing of loops. Notes are added onto the caller's buffer, so several can overlap.
 * The loop functions treat that buffer as a circle, so that what runs past its end continues at
 * its start.
 */
#include "platform/audio/Synth.h"

namespace rl::synth {

// ---- oscillators ----

Wavetable::Wavetable(std::initializer_list<float> harmonics) {
  float peak = 0;
  for (int i = 0; i < kSize; ++i) {
    float sum = 0;
    int k = 1;
    // The k-th level drives k whole cycles across the table, so its ends meet: {1, 0.5} is a
    // fundamental plus its octave at half strength. At least one level must be nonzero for the
    // levelling below.
    for (float level : harmonics) sum += level * std::sin(kTwoPi * static_cast<float>(k++ * i) / kSize);
    table_[i] = sum;
    peak = std::max(peak, std::abs(sum));
  }
  for (int i = 0; i < kSize; ++i) table_[i] /= peak;
  // Repeats the first entry at the end, so reading one past the last step needs no wrap.
  table_[kSize] = table_[0];
}

namespace {
const Wavetable kSine{1};
}  // namespace

const Wavetable& SineTable() { return kSine; }

// ---- filters ----

void Filter::Tune(Kind kind, float hz, float q) {
  // Staying below half the sample rate keeps sin(w) positive, which the filter needs to be stable;
  // q must be above 0.
  const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate;
  const float alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  switch (kind) {
    case Kind::Lowpass: b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2; break;
    case Kind::Highpass: b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2; break;
    case Kind::Bandpass: b0_ = alpha, b1_ = 0, b2_ = -alpha; break;
  }
  b0_ /= a0, b1_ /= a0, b2_ /= a0;
  a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

// ---- envelopes ----

float At(const Curve& curve, float u) {
  // The curve needs at least one point, with u ascending; outside its range the end values hold.
  if (u <= curve.front().u) return curve.front().value;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    if (u <= curve[i].u) {
      const float span = curve[i].u - curve[i - 1].u;
      const float x = span > 0 ? (u - curve[i - 1].u) / span : 1;
      // Eases in and out, flat at each point: a quarter of the way along, x = 0.25 gives 0.156 of
      // the change.
      return curve[i - 1].value + (curve[i].value - curve[i - 1].value) * x * x * (3 - 2 * x);
    }
  }
  return curve.back().value;
}

// ---- notes ----

// The envelope's exponentials step by a factor a sample, as sixty-odd overlapping notes of a
// music loop would otherwise spend most of their time in exp().
void AddNote(Samples& s, const Instrument& in, const Note& note, bool wrap) {
  const int n = static_cast<int>(s.size()), start = Index(note.start);
  // At least one sample each, as both are divisors below. The held time includes the attack.
  const int attack = std::max(1, Index(in.attack)), held = Index(note.seconds), release = std::max(1, Index(in.release));
  const float hz = MidiHz(note.midi), detune = std::exp2(in.detuneCents / 1200);
  const float decayStep = std::exp(-1.0f / (kRate * in.decayTau)), brightStep = std::exp(-1.0f / (kRate * in.brightTau));
  float decayed = 1, bright = 1, heldLevel = 0;
  // The second voice starts at a different phase, so the detuned pair does not begin in step.
  Phase a(0), b(0.37), shine(0), vibrato(0);
  for (int j = 0; j < held + release; ++j) {
    int i = start + j;
    if (i >= n) {
      if (!wrap) break;
      // In a loop of 1000 samples, a note started at 900 writes its sample 150 at position 50.
      i %= n;
    }
    float playing;  // the level were the note still held
    if (j < attack) {
      playing = SineOfCycles(0.25 * j / attack);
    } else {
      // Begins at 1, where the attack ends, and falls towards the sustain level without a step.
      playing = in.sustain + (1 - in.sustain) * decayed;
      decayed *= decayStep;
    }
    // Caught before its first use in this same pass. A note released during its attack therefore
    // fades from the level it had reached.
    if (j == held) heldLevel = playing;
    const float r = 1 - static_cast<float>(j - held) / release;
    const float level = j < held ? playing : heldLevel * r * r;
    float f = hz;
    // The bend is complete when the hold ends and stays so through the release; 1200 cents doubles
    // the pitch.
    if (note.bendCents != 0) f *= std::exp2(note.bendCents / 1200 * std::min(1.0f, static_cast<float>(j) / std::max(1, held)));
    if (in.vibrato > 0) f *= 1 + in.vibrato * vibrato.Sine(in.vibratoHz) * std::clamp((TimeOf(j) - in.vibratoDelay) * 4, 0.0f, 1.0f);
    float v = a.Read(*in.body, f);
    if (in.detuneCents != 0) v = 0.5f * (v + b.Read(*in.body, f * detune));
    if (in.bright) {
      v += shine.Read(*in.bright, f) * bright;
      bright *= brightStep;
    }
    s[i] += note.gain * level * v;
  }
}

// ---- loops ----

void AddLoopReverb(Samples& s, float wet) {
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float damped = 0;
  };
  std::array<Comb, 4> combs;
  const float combMs[] = {29.7f, 37.1f, 41.1f, 43.7f};
  for (int k = 0; k < 4; ++k) combs[k].line.assign(Index(combMs[k] / 1000), 0);
  std::array<Comb, 2> passes;
  const float passMs[] = {5.0f, 1.7f};
  for (int k = 0; k < 2; ++k) passes[k].line.assign(Index(passMs[k] / 1000), 0);
  AroundTheLoop(s, 3.0f, [&](float x, std::size_t) {  // the room rings for about a second
    float sum = 0;
    for (Comb& c : combs) {
      const float out = c.line[c.at];
      c.damped = out * 0.6f + c.damped * 0.4f;
      // Feedback below 1 makes the echoes die away, and the smoothing in `damped` makes high
      // frequencies fade sooner.
      c.line[c.at] = x + c.damped * 0.8f;
      if (++c.at == c.line.size()) c.at = 0;
      sum += out;
    }
    float y = sum * 0.25f;
    for (Comb& p : passes) {
      // An all-pass step: it thickens the echoes without favouring any frequency.
      const float delayed = p.line[p.at], out = delayed - 0.5f * y;
      p.line[p.at] = y + 0.5f * out;
      if (++p.at == p.line.size()) p.at = 0;
      y = out;
    }
    return x + wet * y;
  });
}

void StartAtZeroCrossing(Samples& s) {
  const int n = static_cast<int>(s.size());
  int best = 0;
  float bestStep = 1e9f;
  // Looks for the gentlest rise through zero in the first 50 ms: -0.02 to 0.01 beats -0.2 to 0.1.
  // Sample 0 is compared with the last one, and with no crossing the start stays put.
  for (int i = 0; i < std::min(n, Index(0.05f)); ++i) {
    const float before = s[(i + n - 1) % n], here = s[i];
    if (before < 0 && here >= 0 && here - before < bestStep) bestStep = here - before, best = i;
  }
  std::rotate(s.begin(), s.begin() + best, s.end());
}

}  // namespace rl::synth
