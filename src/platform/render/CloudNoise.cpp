#include "platform/render/CloudNoise.h"

#include <algorithm>
#include <numeric>

#include "platform/math/Math.h"

namespace rl {
namespace {

// A lattice value in 0 … 1, the lattice wrapping every `period` points.
float LatticeValue(int x, int y, int period, std::uint32_t seed) {
  const auto wx = static_cast<std::uint32_t>((x % period + period) % period);
  const auto wy = static_cast<std::uint32_t>((y % period + period) % period);
  return static_cast<float>(MixBits(seed ^ MixBits(wx * 0x9E3779B1u ^ MixBits(wy + 0x632BE5ABu))) >> 8) /
         static_cast<float>(1u << 24);
}

float Ease(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }  // flat at both ends: no lattice creases

}  // namespace

std::vector<std::uint8_t> CloudNoise(int size, std::uint32_t seed) {
  // Four octaves: billows 4 to a side, down to wisps 32 to a side, each half as strong.
  constexpr int kPeriods[] = {4, 8, 16, 32};
  const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  std::vector<float> values(count, 0.0f);
  for (int octave = 0; octave < 4; ++octave) {
    const int period = kPeriods[octave];
    const float weight = 1.0f / static_cast<float>(1 << octave);
    const std::uint32_t octaveSeed = MixBits(seed + static_cast<std::uint32_t>(octave) * 0x85EBCA77u);
    const float cell = static_cast<float>(size) / static_cast<float>(period);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = Ease(fx - static_cast<float>(ix)), ty = Ease(fy - static_cast<float>(iy));
        const float low = glm::mix(LatticeValue(ix, iy, period, octaveSeed), LatticeValue(ix + 1, iy, period, octaveSeed), tx);
        const float high =
            glm::mix(LatticeValue(ix, iy + 1, period, octaveSeed), LatticeValue(ix + 1, iy + 1, period, octaveSeed), tx);
        values[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] +=
            weight * glm::mix(low, high, ty);
      }
  }
  // By rank: the k-th smallest of n values becomes 256 k / n.
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
  std::vector<std::uint8_t> texture(count);
  for (std::size_t rank = 0; rank < count; ++rank) texture[order[rank]] = static_cast<std::uint8_t>(rank * 256 / count);
  return texture;
}

}  // namespace rl
