#pragma once
// The seedable random source (`--seed N` makes runs repeatable).

#include <cstdint>

namespace rl::Random {
void Seed(std::uint32_t seed);
float value();                      // uniform in [0, 1]
float Range(float min, float max);  // uniform in [min, max]
int Range(int min, int maxExclusive);  // uniform integer in [min, maxExclusive); min when the range is empty
}  // namespace rl::Random
