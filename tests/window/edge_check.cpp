// Checks that the window smooths the edges of the 3D view: in a screenshot of the rifle against
// the grass, the pixels on a strong edge take values between the two sides' (the share of
// samples of each side that cover them), where with smoothing off each is one side or the
// other. The region is the lower middle right of the frame, where the rifle lies and no GUI
// (whose own text and rounded corners are smooth either way) is drawn.
//
//   edge_check smooth:FILE.png hard:FILE.png ...

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/window/PngReader.h"

namespace {

double Luma(const rl::RgbImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
  return 0.2126 * image.rgb[i] + 0.7152 * image.rgb[i + 1] + 0.0722 * image.rgb[i + 2];
}

// Of the pixels between two neighbours (left and right, or above and below) that differ by a
// strong step, the share whose own brightness lies well inside the step, not at either end.
double InBetweenShare(const rl::RgbImage& image, int* edges) {
  const int x0 = image.width * 58 / 100, x1 = image.width * 84 / 100;
  const int y0 = image.height * 56 / 100, y1 = image.height * 78 / 100;
  int between = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (const auto& [a, b] : {std::pair(Luma(image, x - 1, y), Luma(image, x + 1, y)),
                                 std::pair(Luma(image, x, y - 1), Luma(image, x, y + 1))}) {
        const double low = std::min(a, b), high = std::max(a, b), step = high - low;
        if (step < 60) continue;
        const double v = Luma(image, x, y);
        ++total;
        if (v > low + 0.2 * step && v < high - 0.2 * step) ++between;
      }
  *edges = total;
  return total ? static_cast<double>(between) / total : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Each argument is smooth:FILE (its edges must be smoothed) or hard:FILE (smoothing was off).
  if (argc < 2) {
    std::fprintf(stderr, "usage: edge_check smooth:FILE.png|hard:FILE.png ...\n");
    return 2;
  }
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool smoothed = argument.rfind("smooth:", 0) == 0;
    if (!smoothed && argument.rfind("hard:", 0) != 0) {
      std::fprintf(stderr, "edge_check: '%s' is neither smooth:FILE nor hard:FILE\n", argv[i]);
      return 2;
    }
    const std::string file = argument.substr(argument.find(':') + 1);
    rl::RgbImage image;
    std::string error;
    if (!rl::ReadPng(file, image, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    int edges = 0;
    const double share = InBetweenShare(image, &edges);
    std::printf("%s: %d pixels on strong edges, %.0f%% of them in between\n", file.c_str(), edges, 100 * share);
    // A rifle's worth of edges, or the view was not drawn.
    const bool ok = edges > 300 && (smoothed ? share > 0.3 : share < 0.1);
    if (!ok) {
      std::printf("failed: %s %s\n", file.c_str(), smoothed ? "has its edges smoothed" : "has hard edges with smoothing off");
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
