#pragma once
// Pictures the renderer samples: four bytes (R, G, B, A) a pixel, rows from the top, with every
// smaller level of the mip chain made before the upload, kept on the CPU like a Mesh and
// uploaded by the renderer the first time it draws with one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rl {

struct Image {
  std::string name;                               // for messages ("ground/grass")
  int width = 0, height = 0;                      // of level 0
  std::vector<std::vector<std::uint8_t>> levels;  // level 0 first, each half the last (at least 1 × 1)
  bool colour = true;  // sRGB colours (albedo) to linearise when sampled; false for data (normals)
};
using ImageRef = std::shared_ptr<const Image>;

}  // namespace rl
