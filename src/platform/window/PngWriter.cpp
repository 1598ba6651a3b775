/*
 * Builds a PNG in memory and then puts it on disk in one replacing step. EncodePng filters the
 * rows, deflates them and wraps the result in chunks; WritePng checks the input, calls it and
 * handles the files. An empty result from EncodePng is its only sign of failure.
 */
#include "platform/window/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rl {
namespace {

// PNG stores its numbers with the highest byte first, so 300 becomes 0, 0, 1, 44 whatever the
// machine's own byte order.
void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// A chunk is length, type, data, then a CRC over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
  // The length counts the data alone, although the CRC below covers the four type bytes too.
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  // Kept as an index because the inserts below may move the vector's storage, which would leave a
  // pointer dangling.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// Each row gets the "Up" filter (difference to the row above), which suits flat HUD colours
// and gradients far better than no filter at all.
std::vector<std::uint8_t> FilteredRows(int width, int height, std::span<const std::uint8_t> rgb) {
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> rows;
  rows.reserve((stride + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgb.data() + stride * static_cast<std::size_t>(y);
    // The first row has no row above to subtract, so it is stored as it is.
    if (y == 0) {
      rows.push_back(0);  // none
      rows.insert(rows.end(), row, row + stride);
      continue;
    }
    const std::uint8_t* above = row - stride;
    rows.push_back(2);  // up
    // Differences wrap at 256: 5 below 10 is stored as 251, and a reader gets 5 back from 251 +
    // 10. The row above is taken from the unfiltered input, which is what a reader has rebuilt by
    // then.
    for (std::size_t i = 0; i < stride; ++i) rows.push_back(static_cast<std::uint8_t>(row[i] - above[i]));
  }
  return rows;
}

}  // namespace

// Does not check its arguments: rgb must hold width * height * 3 bytes, since the rows are read
// through plain pointers. WritePng makes that check before calling.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgb) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> png(std::begin(kSignature), std::end(kSignature));

  std::vector<std::uint8_t> header;
  PutBigEndian32(header, static_cast<std::uint32_t>(width));
  PutBigEndian32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  PutChunk(png, "IHDR", header);

  const std::vector<std::uint8_t> rows = FilteredRows(width, height, rgb);
  // compressBound gives the worst case, so the buffer cannot be too small. compress2 then sets
  // packedSize to the bytes really used, and the buffer is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);
  PutChunk(png, "IDAT", packed);

  PutChunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& file, int width, int height, std::span<const std::uint8_t> rgb, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file + ": " + why;
    return false;
  };
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return fail("the image is empty or its pixels do not match its size");

  const std::filesystem::path path(file);
  std::error_code ec;
  // A bare file name has no parent and skips this, leaving ec clear. A folder that already exists
  // is not an error.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return fail("cannot create the folder (" + ec.message() + ")");

  const std::vector<std::uint8_t> png = EncodePng(width, height, rgb);
  if (png.empty()) return fail("the image could not be compressed");
  // The temporary file sits beside the target, so the rename stays within one folder and need not
  // copy between disks.
  const std::string temporary = file + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return fail(std::string("cannot be written (") + std::strerror(errno) + ")");
  const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  // Closing flushes what is still buffered, so a full disk may show only here. The file is closed
  // even after a short write, which frees the handle before the removal below.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    return fail("the disk refused the image");
  }
  // Replaces an existing file of that name. Until this succeeds the earlier image stays untouched,
  // and on failure only the temporary file is removed.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    return fail("cannot be replaced (" + ec.message() + ")");
  }
  return true;
}

}  // namespace rl
