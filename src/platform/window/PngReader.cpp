/*
 * Decodes a PNG held wholly in memory: ReadPng walks the chunks, inflates the joined image data,
 * undoes the row filters and copies out the colours. The filters work on whole bytes, which is why
 * the header check admits only 8-bit channels. The caller's image is written only after every step
 * has succeeded, so a failed read leaves it as it was.
 */
#include "platform/window/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rl {
namespace {

// Needs four readable bytes at p. The bytes 0, 0, 1, 44 give 300. Each is widened before its shift
// so that a high first byte cannot land in the sign bit of an int.
std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever neighbour (a left, b above, c above left) is nearest to a + b - c. With 10, 20
// and 12 that is 18, and the result is 20. Ties go to a, then b; another order would decode
// different pixels.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool ReadPng(const std::string& file, RgbImage& image, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file + ": " + why;
    return false;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::uint8_t signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return fail("not a PNG file");

  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> packed;
  // A chunk takes 12 bytes besides its data: length and type before it, a CRC after it. The loop
  // goes on only while that many remain.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian(&bytes[at]);
    if (at + 12 + length > bytes.size()) return fail("a chunk runs past the end of the file");
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    const std::uint8_t* data = &bytes[at + 8];
    if (type == "IHDR") {
      width = static_cast<int>(BigEndian(data));
      height = static_cast<int>(BigEndian(data + 4));
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0)
        return fail("only 8-bit RGB or RGBA images without interlace are read");
      channels = data[9] == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks at any byte, so the pieces are
      // joined in file order before inflating.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (width <= 0 || height <= 0 || channels == 0) return fail("no image header");

  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // Each row is preceded by its filter byte: a 2 x 3 RGB image has a stride of 6 and inflates to
  // 21 bytes, 18 of them pixels.
  std::vector<std::uint8_t> rows((stride + 1) * static_cast<std::size_t>(height));
  // Goes in as the room in the buffer and comes back as the bytes written, so data that ends too
  // early is caught as well.
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || size != rows.size())
    return fail("the image data is damaged");

  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t filter = rows[static_cast<std::size_t>(y) * (stride + 1)];
    const std::uint8_t* src = &rows[static_cast<std::size_t>(y) * (stride + 1) + 1];
    std::uint8_t* out = &pixels[static_cast<std::size_t>(y) * stride];
    // Points at the row already decoded in pixels, not at the filtered one in rows, because
    // predictions are made from finished values.
    const std::uint8_t* above = y > 0 ? out - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // Neighbours are taken one whole pixel away, so red is predicted from red. Those outside the
      // image count as 0.
      const int a = i >= static_cast<std::size_t>(channels) ? out[i - static_cast<std::size_t>(channels)] : 0;
      const int b = above ? above[i] : 0;
      const int c = above && i >= static_cast<std::size_t>(channels) ? above[i - static_cast<std::size_t>(channels)] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: return fail("unknown row filter " + std::to_string(filter));
      }
      // The sum wraps at 256, as the filters require: 250 with a prediction of 10 gives 4.
      out[i] = static_cast<std::uint8_t>(src[i] + predicted);
    }
  }
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // Takes the first three bytes of each pixel, which drops the alpha of an RGBA image.
  for (std::size_t p = 0; p < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++p)
    std::memcpy(&image.rgb[p * 3], &pixels[p * static_cast<std::size_t>(channels)], 3);
  return true;
}

}  // namespace rl
