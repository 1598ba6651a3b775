// The cloud layer's noise: it repeats without a seam, and a cover of c clouds c of the sky.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/CloudNoise.h"

using namespace rl;

namespace {

constexpr int kSize = 64;

int At(const std::vector<std::uint8_t>& noise, int x, int y) {
  return noise[static_cast<std::size_t>(((y + kSize) % kSize) * kSize + (x + kSize) % kSize)];
}

// The mean step between the column (or row) at `a` and the one after it, wrapping.
double MeanStep(const std::vector<std::uint8_t>& noise, int a, bool columns) {
  double sum = 0;
  for (int i = 0; i < kSize; ++i)
    sum += columns ? std::abs(At(noise, a, i) - At(noise, a + 1, i)) : std::abs(At(noise, i, a) - At(noise, i, a + 1));
  return sum / kSize;
}

TEST(CloudNoiseTest, RepeatsWithoutASeamAcrossEitherEdge) {
  const std::vector<std::uint8_t> noise = CloudNoise(kSize, 7);
  ASSERT_EQ(noise.size(), static_cast<std::size_t>(kSize * kSize));
  for (bool columns : {true, false}) {
    double inside = 0;
    for (int a = 0; a + 1 < kSize; ++a) inside += MeanStep(noise, a, columns);
    inside /= kSize - 1;
    // From the last column (row) to the first, as small a step as between neighbours inside.
    EXPECT_LT(MeanStep(noise, kSize - 1, columns), 2 * inside) << (columns ? "left and right edges" : "top and bottom edges");
  }
}

TEST(CloudNoiseTest, ACoverOfAShareCloudsThatShareOfTheSquare) {
  const std::vector<std::uint8_t> noise = CloudNoise(kSize, 7);
  for (double cover : {0.1, 0.3, 0.5, 0.8}) {
    // The sky's test: a value above 255 × (1 - cover) is under cloud.
    int clouded = 0;
    for (std::uint8_t v : noise) clouded += v > 255 * (1 - cover) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(clouded) / static_cast<double>(noise.size()), cover, 0.01) << "cover " << cover;
  }
}

TEST(CloudNoiseTest, IsTheSameForASeedAndDiffersBetweenSeeds) {
  EXPECT_EQ(CloudNoise(kSize, 7), CloudNoise(kSize, 7));
  EXPECT_NE(CloudNoise(kSize, 7), CloudNoise(kSize, 8));
}

}  // namespace
