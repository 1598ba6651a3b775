#pragma once
// A small PNG encoder for screenshots: 8-bit RGB, no interlace, deflated with zlib.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rl {

// Encoding
// The PNG bytes of an image whose rows run top to bottom, three bytes (r, g, b) a pixel;
// empty when zlib fails (out of memory).
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgb);

// Writing
// Writes the image to FILE (through a temporary file, so a failed write leaves no half image);
// false with a message naming the file.
bool WritePng(const std::string& file, int width, int height, std::span<const std::uint8_t> rgb, std::string* error);

}  // namespace rl
