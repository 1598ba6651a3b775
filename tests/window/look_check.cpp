// Checks two parts of the grounds' look in screenshots of the meadows (ground_and_shadow.cfg):
//
//   textured:FILE  plain:FILE   the ground through the scope: inside the lens, most small blocks
//                               of pixels vary within themselves (a texture's grain) on the
//                               medium tier, and few do on the low tier, whose ground is coloured
//                               per vertex as the old faceted ground was per face;
//   shadow BARE2 BEAR2 BARE1 BEAR1
//                               a bear's model on open ground under a fixed sun: on the medium
//                               tier it darkens ground it does not cover (its shadow: pixels that
//                               are darker with the bear there than without it, among those the
//                               bear leaves as they are on the low tier, which draws no shadow).

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/window/PngReader.h"

namespace {

double Luma(const rl::RgbImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
  return 0.2126 * image.rgb[i] + 0.7152 * image.rgb[i + 1] + 0.0722 * image.rgb[i + 2];
}

// Of the 8 × 8 blocks in the lower middle of the scope's lens (clear of the crosshair), the
// share whose brightness varies by a standard deviation over 2.5 of 255 inside the block.
double GrainyShare(const rl::RgbImage& image) {
  constexpr int kBlock = 8;
  const int x0 = image.width * 39 / 100, x1 = image.width * 61 / 100;
  const int y0 = image.height * 53 / 100, y1 = image.height * 78 / 100;
  const int cross = image.width / 2;
  int grainy = 0, blocks = 0;
  for (int by = y0; by + kBlock <= y1; by += kBlock)
    for (int bx = x0; bx + kBlock <= x1; bx += kBlock) {
      if (bx <= cross + 8 && bx + kBlock >= cross - 8) continue;  // the crosshair's vertical post
      double sum = 0, squares = 0;
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x) {
          const double v = Luma(image, x, y);
          sum += v;
          squares += v * v;
        }
      const double n = kBlock * kBlock, mean = sum / n;
      ++blocks;
      if (std::sqrt(std::max(0.0, squares / n - mean * mean)) > 2.5) ++grainy;
    }
  return blocks ? static_cast<double>(grainy) / blocks : 0;
}

bool Read(const std::string& file, rl::RgbImage& image) {
  std::string error;
  if (rl::ReadPng(file, image, &error)) return true;
  std::fprintf(stderr, "look_check: %s\n", error.c_str());
  return false;
}

int ShadowPixels(const rl::RgbImage& bare2, const rl::RgbImage& bear2, const rl::RgbImage& bare1, const rl::RgbImage& bear1) {
  int shaded = 0;
  // Round the bear, clear of the HUD and of the rifle (whose idle sway moves it from frame to frame).
  for (int y = bare2.height * 30 / 100; y < bare2.height * 75 / 100; ++y)
    for (int x = bare2.width * 20 / 100; x < bare2.width * 58 / 100; ++x) {
      const bool covered = std::abs(Luma(bare1, x, y) - Luma(bear1, x, y)) > 4;
      if (!covered && Luma(bare2, x, y) - Luma(bear2, x, y) > 20) ++shaded;
    }
  return shaded;
}

}  // namespace

int main(int argc, char** argv) {
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "shadow") {
      if (i + 4 >= argc) {
        std::fprintf(stderr, "look_check: shadow needs BARE2 BEAR2 BARE1 BEAR1\n");
        return 2;
      }
      rl::RgbImage images[4];
      for (int k = 0; k < 4; ++k)
        if (!Read(argv[i + 1 + k], images[k])) return 2;
      i += 4;
      const int shaded = ShadowPixels(images[0], images[1], images[2], images[3]);
      const bool ok = shaded >= 300;
      std::printf("look_check: the bear darkens %d pixels of ground it does not cover (at least 300 wanted)%s\n", shaded,
                  ok ? "" : ": FAILED");
      if (!ok) ++failures;
      continue;
    }
    const bool textured = argument.rfind("textured:", 0) == 0;
    if (!textured && argument.rfind("plain:", 0) != 0) {
      std::fprintf(stderr, "look_check: '%s' is neither textured:FILE, plain:FILE nor shadow\n", argv[i]);
      return 2;
    }
    rl::RgbImage image;
    if (!Read(argument.substr(argument.find(':') + 1), image)) return 2;
    const double share = GrainyShare(image);
    const bool ok = textured ? share >= 0.5 : share <= 0.2;
    std::printf("look_check: %s: %.0f%% of the lens's ground blocks have grain (%s)%s\n", argument.c_str(), 100 * share,
                textured ? "at least 50% wanted" : "at most 20% wanted", ok ? "" : ": FAILED");
    if (!ok) ++failures;
  }
  return failures ? 1 : 0;
}
