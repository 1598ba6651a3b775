#pragma once
// The cloud layer's texture, made at start: a square of noise that tiles, for the sky to read
// where each ray meets a flat layer high above.

#include <cstdint>
#include <vector>

namespace rl {

// `size` × `size` values, row by row: fractal value noise whose lattices wrap at the square's
// edges, so it repeats without a seam, with its values then spread evenly over 0 … 255 by rank,
// so that the values above 255 × (1 - c) cover a share c of the square: a sky's cloud cover of
// c shows clouds over c of it. `size` is a multiple of 32.
std::vector<std::uint8_t> CloudNoise(int size, std::uint32_t seed);

}  // namespace rl
