// Checks the window's screenshots of a night and a day hunting scene: neither is blank (a
// frame that drew nothing is one flat colour), and the night is darker and differs from the day.
// And of one night hunt with bare eyes and then through the night-vision goggles: the goggles
// show the night brighter, as an intensifier does, not merely tinted. And, when given, of the
// kill camera in that hunt: it still shows the night through the goggles, bright and green.
//
//   screenshot_check NIGHT.png DAY.png BARE.png GOGGLES.png [KILLCAM.png]

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/window/PngReader.h"

namespace {

struct Stats {
  double meanLuma = 0, spread = 0;  // average brightness 0..255 and its standard deviation
  double red = 0, green = 0, blue = 0;  // average of each channel 0..255
};

Stats Measure(const rl::RgbImage& image) {
  double sum = 0, sumSquares = 0;
  Stats s;
  const std::size_t pixels = image.rgb.size() / 3;
  for (std::size_t i = 0; i < pixels; ++i) {
    const double luma = 0.2126 * image.rgb[i * 3] + 0.7152 * image.rgb[i * 3 + 1] + 0.0722 * image.rgb[i * 3 + 2];
    sum += luma;
    sumSquares += luma * luma;
    s.red += image.rgb[i * 3];
    s.green += image.rgb[i * 3 + 1];
    s.blue += image.rgb[i * 3 + 2];
  }
  s.red /= static_cast<double>(pixels);
  s.green /= static_cast<double>(pixels);
  s.blue /= static_cast<double>(pixels);
  s.meanLuma = sum / static_cast<double>(pixels);
  s.spread = std::sqrt(std::max(0.0, sumSquares / static_cast<double>(pixels) - s.meanLuma * s.meanLuma));
  return s;
}

double MeanDifference(const rl::RgbImage& a, const rl::RgbImage& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  return total / static_cast<double>(a.rgb.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: screenshot_check NIGHT.png DAY.png BARE.png GOGGLES.png [KILLCAM.png]\n");
    return 2;
  }
  rl::RgbImage night, day, bare, goggles;
  std::string error;
  if (!rl::ReadPng(argv[1], night, &error) || !rl::ReadPng(argv[2], day, &error) || !rl::ReadPng(argv[3], bare, &error) ||
      !rl::ReadPng(argv[4], goggles, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (night.width != day.width || night.height != day.height) {
    std::fprintf(stderr, "the two screenshots differ in size\n");
    return 1;
  }
  const Stats n = Measure(night), d = Measure(day), b = Measure(bare), g = Measure(goggles);
  const double difference = MeanDifference(night, day);
  std::printf("night: mean %.1f spread %.1f; day: mean %.1f spread %.1f; mean difference %.1f\n", n.meanLuma, n.spread,
              d.meanLuma, d.spread, difference);
  std::printf("bare eyes: mean %.1f; goggles: mean %.1f spread %.1f\n", b.meanLuma, g.meanLuma, g.spread);
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::printf("failed: %s\n", what);
      ++failures;
    }
  };
  check(n.spread > 4, "the night frame is not blank");
  check(d.spread > 4, "the day frame is not blank");
  check(d.meanLuma > n.meanLuma + 20, "the day is brighter than the night");
  check(difference > 15, "the night sky and scene differ from the day's");
  check(g.spread > 4, "the goggles' frame is not blank");
  check(g.meanLuma > b.meanLuma + 15, "the goggles brighten the night");
  int checks = 6;
  if (argc == 6) {
    rl::RgbImage killcam;
    if (!rl::ReadPng(argv[5], killcam, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const Stats k = Measure(killcam);
    std::printf("kill camera with goggles: mean %.1f spread %.1f; red %.1f green %.1f blue %.1f\n", k.meanLuma, k.spread, k.red,
                k.green, k.blue);
    check(k.spread > 4, "the kill camera's frame is not blank");
    check(k.meanLuma > b.meanLuma + 15, "the kill camera shows the night brighter than bare eyes do");
    check(k.green > k.red + 30 && k.green > k.blue + 30, "the kill camera shows the goggles' green");
    checks += 3;
  }
  std::printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
