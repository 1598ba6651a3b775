/*
 * Turns whole-number lattice points into repeatable pseudo-random values and blends them into
 * smooth noise. Hash feeds HashUnit, which gives each lattice corner its value or slope; the 2D
 * and 3D functions blend the corners around a point, and the octave functions sum those at
 * doubling frequencies. No state is kept between calls, so results depend on the arguments alone.
 */
#include "art/Noise.h"

#include <cmath>
#include <initializer_list>

namespace art {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  // Each coordinate folded in, then a 32-bit finaliser so neighbours share no bits.
  std::uint32_t h = seed * 0x9E3779B9u;
  for (const std::uint32_t v : {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                static_cast<std::uint32_t>(z)}) {
    // Each round mixes in the result of the one before, so the order of the coordinates counts:
    // (1, 2, 0) and (2, 1, 0) take different paths.
    h = rl::MixBits(h ^ (v + 0x7F4A7C15u + (h << 6) + (h >> 2)));
  }
  return h;
}

float HashUnit(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  // Dropping 8 bits leaves 24, which a float holds exactly. The largest result is
  // 16777215/16777216, so rounding can never bring it up to 1.
  return static_cast<float>(Hash(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }  // flat slope at 0 and 1
// The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 4) goes
// -1, 3, 3. The period must be above 0.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

// The corner's contribution at offset (dx, dy) from lattice point (ix, iy).
float Corner(NoiseKind kind, int ix, int iy, float dx, float dy, std::uint32_t seed) {
  if (kind == NoiseKind::Value) return HashUnit(ix, iy, 0, seed);
  // The hash picks a direction, and the dot product with the offset makes the contribution 0 at
  // the lattice point itself.
  const float angle = HashUnit(ix, iy, 0, seed) * 6.28318530718f;
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float TilingNoise(NoiseKind kind, rl::Vector2 p, int period, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  // Only the corner indices wrap; the offsets below use the unwrapped floor. At p.x = 3.25 with
  // period 4 the corners are 3 and 0 and dx is 0.25, so the last cell joins the first.
  const int x0 = Wrap(static_cast<int>(fx), period), y0 = Wrap(static_cast<int>(fy), period);
  const int x1 = Wrap(x0 + 1, period), y1 = Wrap(y0 + 1, period);
  const float dx = p.x - fx, dy = p.y - fy;
  const float a = Corner(kind, x0, y0, dx, dy, seed), b = Corner(kind, x1, y0, dx - 1, dy, seed);
  const float c = Corner(kind, x0, y1, dx, dy - 1, seed), d = Corner(kind, x1, y1, dx - 1, dy - 1, seed);
  const float sx = Fade(dx), sy = Fade(dy);
  const float n = (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
  if (kind == NoiseKind::Value) return n;
  // Gradient noise with unit slopes stays within ±1/√2; stretched to [0, 1].
  return std::fmin(1.0f, std::fmax(0.0f, 0.5f + n * 0.70710678f));
}

float TilingOctaves(NoiseKind kind, rl::Vector2 u, int period, int octaves, float persistence,
                    std::uint32_t seed) {
  float sum = 0, total = 0, weight = 1;
  for (int i = 0; i < octaves; ++i) {
    // Scaling u by the same p that serves as the period keeps every octave tiling over [0, 1):
    // period 4 gives 4, 8, 16. The shifted seed gives each octave its own lattice values.
    const int p = period << i;
    sum += weight * TilingNoise(kind, u * static_cast<float>(p), p, seed + static_cast<std::uint32_t>(i) * 101u);
    total += weight;
    weight *= persistence;
  }
  // Dividing by the weights keeps the range: three octaves at persistence 0.5 divide by 1.75. No
  // octaves gives 0.
  return total > 0 ? sum / total : 0;
}

float SpaceNoise(rl::Vector3 p, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  // The floor comes before the cast, which alone would round towards zero: -0.25 lies in cell -1
  // with fraction 0.75. Nothing wraps here, so this noise does not tile.
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float sx = Fade(p.x - fx), sy = Fade(p.y - fy), sz = Fade(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float layer[2];
  for (int k = 0; k < 2; ++k) {
    const float a = HashUnit(x, y, z + k, seed), b = HashUnit(x + 1, y, z + k, seed);
    const float c = HashUnit(x, y + 1, z + k, seed), d = HashUnit(x + 1, y + 1, z + k, seed);
    layer[k] = lerp(lerp(a, b, sx), lerp(c, d, sx), sy);
  }
  return lerp(layer[0], layer[1], sz);
}

float SpaceOctaves(rl::Vector3 p, int octaves, float persistence, std::uint32_t seed) {
  float sum = 0, total = 0, weight = 1, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * SpaceNoise(p * frequency, seed + static_cast<std::uint32_t>(i) * 101u);
    total += weight;
    weight *= persistence;
    frequency *= 2;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace art
