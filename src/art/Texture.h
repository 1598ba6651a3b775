#pragma once
// The tiling texture generator: a recipe of noise layers and a colour ramp → RGBA8 pixels that
// repeat seamlessly → PNG bytes. Pure: the same recipe and kTextureGeneratorVersion give the same
// bytes, so a baked file can be kept in the art cache under the recipe's digest.
//
// A recipe file (assets/art/textures/*.json):
//   { "size": 256,                                   side in pixels, a power of two, 16 … 2048
//     "layers": [ { "noise": "value" | "gradient",   the lattice noise
//                   "scale": 4,                      lattice cells across the tile, 1 … 64
//                   "octaves": 4,                    1 … 8, each twice as fine as the last
//                   "persistence": 0.5,              weight of each octave against the last, 0 … 1
//                   "weight": 1,                     the layer's share of the sum, 0 … 16
//                   "seed": 7 }, … ],                1 … 8 layers
//     "ramp": [ { "at": 0, "color": [r, g, b] }, … ] } 2 … 16 stops, "at" rising from 0 to 1
//
// The PNG holds the full-size level only; the smaller levels come from MipChain at load (the
// loader uploads each level), so the file stays one standard picture a person can open.
//
// Index: Recipe · Pixels · Mip chain · PNG

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/Noise.h"
#include "platform/data/DataFile.h"

namespace art {

// Bumped whenever the same recipe would give different pixels (new noise, new rounding): every
// cached texture is then made again.
inline constexpr int kTextureGeneratorVersion = 1;

// --- Recipe ---

struct NoiseLayer {
  NoiseKind noise = NoiseKind::Value;
  int scale = 4;             // lattice cells across the tile
  int octaves = 4;
  float persistence = 0.5f;  // weight of octave i+1 against octave i
  float weight = 1;          // share of the layer in the sum
  std::uint32_t seed = 0;
};

struct RampStop {
  float at = 0;              // where on the summed noise, 0 … 1
  rl::Color color;
};

struct TextureRecipe {
  int size = 256;
  std::vector<NoiseLayer> layers;
  std::vector<RampStop> ramp;
  float normalStrength = 0;  // "normal": a normal map made from the picture's brightness as height, this steep; 0 none
  std::string canonical;     // the recipe's document in one fixed spelling (the cache's key)
};

// The recipe in a document; throws data::Fault naming the key of the first fault (unknown keys
// among them).
TextureRecipe ParseTextureRecipe(const rl::data::Value& top);
// The recipe file, or nullopt with error "FILE: KEY: PROBLEM".
std::optional<TextureRecipe> ReadTextureRecipe(const std::string& file, std::string* error);

// --- Pixels ---

// A picture in rows from the top, four bytes (R, G, B, A) a pixel.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  bool operator==(const Image&) const = default;
};

// The recipe's pixels: size × size, opaque, tiling on both axes.
Image GenerateTexture(const TextureRecipe& recipe);
// The ramp's colour at t (clamped to the first and last stop).
rl::Color RampColor(const std::vector<RampStop>& ramp, float t);

// --- Mip chain ---

// The levels below image, each half the last (2 × 2 box filter, rounded), down to 1 × 1; level 0
// is image itself. A side that is odd (not a power of two) is refused with an empty chain.
std::vector<Image> MipChain(const Image& image);

// --- PNG ---

// The picture as PNG bytes (8-bit RGBA). Deterministic: the same pixels give the same bytes.
std::vector<std::uint8_t> EncodePng(const Image& image);
// The recipe baked: GenerateTexture then EncodePng.
std::vector<std::uint8_t> BakeTexture(const TextureRecipe& recipe);
// PNG bytes back to pixels (any PNG, made RGBA); nullopt when they are not a picture.
std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes);

// --- Normal map ---

// A tangent-space normal map (RGB = normal × 0.5 + 0.5, +Z out of the surface) from the
// picture's brightness taken as height, `strength` times as steep, wrapping at the edges.
Image NormalMap(const Image& image, float strength);

}  // namespace art
