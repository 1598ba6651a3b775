// Checks the window's screenshots of the weather and the goggles:
// - the snow valley's snowfall shows: with the snow falling, many small spots of the sky's part
//   of the picture differ from the same view a frame after the snow stopped;
// - the goggles end in the intensifier tube's dark circle: the screen's left and right edges
//   at mid-height are near black while the middle of the view is bright.
//
//   sky_check SNOW-FALLING.png SNOW-STOPPED.png GOGGLES.png

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/window/PngReader.h"

namespace {

double Luma(const rl::RgbImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
  return 0.2126 * image.rgb[i] + 0.7152 * image.rgb[i + 1] + 0.0722 * image.rgb[i + 2];
}

// Mean brightness 0..255 of a rectangle given in shares of the picture's width and height.
double MeanLuma(const rl::RgbImage& image, double left, double top, double right, double bottom) {
  double sum = 0;
  int count = 0;
  for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
    for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width); ++x, ++count)
      sum += Luma(image, x, y);
  return count ? sum / count : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sky_check SNOW-FALLING.png SNOW-STOPPED.png GOGGLES.png\n");
    return 2;
  }
  rl::RgbImage falling, stopped, goggles;
  std::string error;
  if (!rl::ReadPng(argv[1], falling, &error) || !rl::ReadPng(argv[2], stopped, &error) || !rl::ReadPng(argv[3], goggles, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (falling.width != stopped.width || falling.height != stopped.height) {
    std::fprintf(stderr, "the two snow screenshots differ in size\n");
    return 1;
  }
  // The upper part of the view, below the top row of counters: mostly sky and far hills.
  int spots = 0;
  for (int y = falling.height / 8; y < falling.height * 45 / 100; ++y)
    for (int x = 0; x < falling.width; ++x)
      if (std::abs(Luma(falling, x, y) - Luma(stopped, x, y)) > 8) ++spots;
  const double edges = (MeanLuma(goggles, 0.0, 0.45, 0.03, 0.55) + MeanLuma(goggles, 0.97, 0.45, 1.0, 0.55)) / 2;
  const double middle = MeanLuma(goggles, 0.4, 0.25, 0.6, 0.35);
  std::printf("snow: %d pixels differ with the snow stopped; goggles: edges %.1f, middle %.1f\n", spots, edges, middle);
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::printf("failed: %s\n", what);
      ++failures;
    }
  };
  check(spots > 200, "the snow falls in the snow valley");
  check(middle > 60, "the goggles show the night bright in their middle");
  check(edges < 0.15 * middle, "the goggles' view ends in the tube's dark circle");
  std::printf("%d passed, %d failed\n", 3 - failures, failures);
  return failures == 0 ? 0 : 1;
}
