// The quality tier chosen from frame times: steps down while slow, up while fast, and settles.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/QualityChooser.h"

namespace {

using rl::QualityChooser;

// Feeds rounds of frames (settling, then measured), each round at the frame time the tier it
// runs at costs, until the chooser decides; returns the tier and how many rounds it took.
std::pair<int, int> Choose(int start, const std::vector<double>& msAtTier) {
  QualityChooser chooser(start);
  int rounds = 0;
  while (!chooser.decided() && rounds < 20) {
    const double ms = msAtTier[static_cast<std::size_t>(chooser.tier() - 1)];
    for (int i = 0; i < QualityChooser::kSettleFrames + QualityChooser::kMeasuredFrames; ++i) chooser.AddFrame(ms);
    ++rounds;
  }
  return {chooser.tier(), rounds};
}

TEST(QualityChooserTest, SettlesOnTheBestTierThatHoldsTheBudget) {
  const struct {
    const char* machine;
    int start;
    std::vector<double> msAtTier;  // low, medium, high
    int tier;
  } cases[] = {
      {"a software rasteriser on two cores", 2, {12, 30, 45}, 1},
      {"even the low tier is slow: it stays low", 2, {25, 40, 60}, 1},
      {"a phone that holds medium", 2, {5, 10, 18}, 2},
      {"a desktop GPU", 2, {1, 2, 3}, 3},
      {"fast at medium, slow at high: never back up", 2, {3, 5, 20}, 2},
      {"started high on a slow machine", 3, {12, 30, 45}, 1},
      {"started low on a fast machine", 1, {1, 2, 3}, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Choose(c.start, c.msAtTier).first, c.tier) << c.machine;
}

TEST(QualityChooserTest, MeasuresOnlyAfterTheFramesThatSettle) {
  QualityChooser chooser(2);
  // Slow first frames (shaders being compiled) do not count against the tier.
  for (int i = 0; i < QualityChooser::kSettleFrames; ++i) chooser.AddFrame(500);
  for (int i = 0; i < QualityChooser::kMeasuredFrames; ++i) chooser.AddFrame(10);
  EXPECT_TRUE(chooser.decided());
  EXPECT_EQ(chooser.tier(), 2);
}

TEST(QualityChooserTest, AFewSlowFramesDoNotMoveTheMedian) {
  QualityChooser chooser(2);
  for (int i = 0; i < QualityChooser::kSettleFrames; ++i) chooser.AddFrame(10);
  for (int i = 0; i < QualityChooser::kMeasuredFrames; ++i) chooser.AddFrame(i % 5 == 0 ? 80 : 10);
  EXPECT_TRUE(chooser.decided());
  EXPECT_EQ(chooser.tier(), 2);
}

}  // namespace
