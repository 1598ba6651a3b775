/*
 * Every draw comes from one Mersenne Twister, built on first use with a fixed seed, so even an
 * unseeded run repeats.
 */
#include "platform/core/Random.h"

#include <random>

namespace rl::Random {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{5489u};
  return generator;
}
}  // namespace

void Seed(std::uint32_t seed) { Generator().seed(seed); }

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

float Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * value();
}

int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

}  // namespace rl::Random
