#pragma once
// Reads the 8-bit RGB and RGBA PNG files that screenshots are (for tests and tools).

#include <cstdint>
#include <string>
#include <vector>

namespace rl {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel
};

// False with a message naming the file when it cannot be read or is not such a PNG.
bool ReadPng(const std::string& file, RgbImage& image, std::string* error);

}  // namespace rl
