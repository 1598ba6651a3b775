/*
 * Makes tiling textures from JSON recipes and carries them to and from encoded images. A parsed
 * recipe drives GenerateTexture, which averages noise layers at each pixel and looks the result up
 * in a colour ramp; EncodePng packs the pixels into bytes and DecodePng unpacks such bytes.
 * MipChain and NormalMap each derive new images from a finished one without changing it. Pixels
 * are four bytes, RGBA, row after row with no padding, and every function here relies on that
 * layout.
 */
#include "art/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace art {

// --- Recipe ---

namespace {

// Taking 1 away flips the lowest set bit and all below it, so the AND is 0 when there was a single
// bit: 64 & 63 is 0, but 48 & 47 is 32. Zero would pass that test, hence n > 0.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

NoiseLayer ParseLayer(const rl::data::Value& v) {
  v.OnlyKeys({"noise", "scale", "octaves", "persistence", "weight", "seed"});
  NoiseLayer layer;
  const rl::data::Value noise = v["noise"];
  const std::string kind = noise.String();
  if (kind == "value") layer.noise = NoiseKind::Value;
  else if (kind == "gradient") layer.noise = NoiseKind::Gradient;
  else noise.Fail("expected \"value\" or \"gradient\", found \"" + kind + "\"");
  layer.scale = v["scale"].Int(1, 64);
  layer.octaves = v["octaves"].Int(1, 8);
  layer.persistence = v["persistence"].Float(0, 1);
  layer.weight = v["weight"].Float(0, 16);
  layer.seed = static_cast<std::uint32_t>(v["seed"].Int(0, 1 << 30));
  return layer;
}

}  // namespace

TextureRecipe ParseTextureRecipe(const rl::data::Value& top) {
  top.OnlyKeys({"size", "layers", "ramp", "normal"});
  TextureRecipe recipe;
  const rl::data::Value size = top["size"];
  recipe.size = size.Int(16, 2048);
  // A power of two halves evenly down to 1, which MipChain needs; 2048 gives 12 levels.
  if (!PowerOfTwo(recipe.size)) size.Fail("expected a power of two, found " + std::to_string(recipe.size));
  for (const rl::data::Value& layer : top["layers"].Elements(1, 8, "layers"))
    recipe.layers.push_back(ParseLayer(layer));
  float totalWeight = 0;
  for (const NoiseLayer& layer : recipe.layers) totalWeight += layer.weight;
  // One layer may weigh 0, but not all of them, because GenerateTexture divides by the sum. No
  // weight is negative, so they cannot cancel out.
  if (totalWeight <= 0) top["layers"].Fail("expected at least one layer of weight above 0");
  for (const rl::data::Value& stop : top["ramp"].Elements(2, 16, "stops")) {
    stop.OnlyKeys({"at", "color"});
    RampStop parsed{stop["at"].Float(0, 1), stop["color"].ColorValue()};
    // Equal positions are allowed and make a hard step in the ramp.
    if (!recipe.ramp.empty() && parsed.at < recipe.ramp.back().at)
      stop["at"].Fail("expected stops in rising order of \"at\"");
    recipe.ramp.push_back(parsed);
  }
  // Kept for the recipe's user; GenerateTexture does not read it, so it has no effect on the
  // colour picture.
  if (top.Has("normal")) recipe.normalStrength = top["normal"].Float(0, 64);
  recipe.canonical = top.json().dump();
  return recipe;
}

std::optional<TextureRecipe> ReadTextureRecipe(const std::string& file, std::string* error) {
  return rl::data::ReadFile(file, ParseTextureRecipe, error);
}

// --- Pixels ---

rl::Color RampColor(const std::vector<RampStop>& ramp, float t) {
  if (ramp.empty()) return rl::kWhite;
  if (t <= ramp.front().at) return ramp.front().color;
  for (std::size_t i = 1; i < ramp.size(); ++i) {
    const RampStop& a = ramp[i - 1];
    const RampStop& b = ramp[i];
    if (t > b.at) continue;
    const float span = b.at - a.at;
    const float s = span > 0 ? (t - a.at) / span : 1;
    return {a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
            a.color.b + (b.color.b - a.color.b) * s, a.color.a + (b.color.a - a.color.a) * s};
  }
  return ramp.back().color;
}

namespace {

// Clamps before converting, so 1.2 becomes 255 and does not wrap round; 0.5 is 127.5 and rounds to
// 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image GenerateTexture(const TextureRecipe& recipe) {
  Image image{recipe.size, recipe.size, {}};
  image.rgba.resize(static_cast<std::size_t>(recipe.size) * recipe.size * 4);
  float totalWeight = 0;
  for (const NoiseLayer& layer : recipe.layers) totalWeight += layer.weight;
  const float inverseSize = 1.0f / static_cast<float>(recipe.size);
  for (int y = 0; y < recipe.size; ++y) {
    for (int x = 0; x < recipe.size; ++x) {
      // Pixel centres across [0, 1): the lattice's period spans the tile exactly, so column 0
      // continues column size-1 as if the picture were laid beside itself.
      const rl::Vector2 u{(static_cast<float>(x) + 0.5f) * inverseSize, (static_cast<float>(y) + 0.5f) * inverseSize};
      float sum = 0;
      for (const NoiseLayer& layer : recipe.layers)
        sum += layer.weight * TilingOctaves(layer.noise, u, layer.scale, layer.octaves, layer.persistence, layer.seed);
      // Dividing by the total makes the weights relative: weights 2 and 6 with noise 0.5 and 0.9
      // give 6.4 / 8 = 0.8.
      const rl::Color c = RampColor(recipe.ramp, totalWeight > 0 ? sum / totalWeight : 0);
      std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * recipe.size + x) * 4];
      px[0] = Byte(c.r);
      px[1] = Byte(c.g);
      px[2] = Byte(c.b);
      px[3] = 255;  // ground textures are opaque; the ramp's alpha is left for later looks
    }
  }
  return image;
}

// --- Mip chain ---

std::vector<Image> MipChain(const Image& image) {
  std::vector<Image> levels{image};
  while (levels.back().width > 1 || levels.back().height > 1) {
    const Image& from = levels.back();
    // An odd side above 1 cannot be split into pairs, and the whole result is then empty, not cut
    // short: 6 × 4 fails once it reaches 3 × 2.
    if ((from.width > 1 && from.width % 2) || (from.height > 1 && from.height % 2)) return {};
    Image to{std::max(1, from.width / 2), std::max(1, from.height / 2), {}};
    to.rgba.resize(static_cast<std::size_t>(to.width) * to.height * 4);
    for (int y = 0; y < to.height; ++y)
      for (int x = 0; x < to.width; ++x)
        for (int k = 0; k < 4; ++k) {
          // The 2 × 2 block above (x, y); a side already 1 wide repeats its only pixel.
          const int x0 = std::min(2 * x, from.width - 1), x1 = std::min(2 * x + 1, from.width - 1);
          const int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
          auto at = [&](int px, int py) { return from.rgba[(static_cast<std::size_t>(py) * from.width + px) * 4 + k]; };
          // Averages the stored bytes as they are, alpha included. The + 2 below rounds to
          // nearest: 10, 11, 11 and 11 sum to 43 and give 11, where plain division would give 10.
          const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
          to.rgba[(static_cast<std::size_t>(y) * to.width + x) * 4 + k] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    // `from` refers into `levels`, and this push may move its elements, so the new level has to be
    // complete by now.
    levels.push_back(std::move(to));
  }
  return levels;
}

// --- PNG ---

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> bytes;
  // A plain function pointer is what stb takes, so the lambda captures nothing and gets the output
  // vector through `context`. If stb cannot build the PNG it does not call back, and the result is
  // empty.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
  };
  stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return bytes;
}

std::vector<std::uint8_t> BakeTexture(const TextureRecipe& recipe) { return EncodePng(GenerateTexture(recipe)); }

}  // namespace art

namespace art {

std::optional<Image> DecodePng(const std::vector<std::uint8_t>& bytes) {
  // stb takes the length as an int, so larger input is turned away before the cast, as is empty
  // input.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
  // and is not used.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // stb owns its buffer, so it is released once the pixels are copied.
  stbi_image_free(pixels);
  return image;
}

// Treats brightness as height and writes the surface's direction as a colour, with alpha 255. A
// flat picture or strength 0 gives (128, 128, 255) everywhere. An image without pixels returns
// before the wrapping, which would divide by zero.
Image NormalMap(const Image& image, float strength) {
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(image.rgba.size());
  if (image.width <= 0 || image.height <= 0) return out;
  auto height = [&](int x, int y) {
    // Wrapped, since the picture tiles: the normals match across its seam too.
    x = (x % image.width + image.width) % image.width;
    y = (y % image.height + image.height) % image.height;
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
    // The weights sum to 1, so the height runs from 0 to 1.
    return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The slope is taken over two pixels and not halved. Heights 0.4 on the left and 0.6 on the
      // right at strength 5 give dx = 1, a normal of (-0.707, 0, 0.707) leaning away from the
      // rise, and red 37, blue 218.
      const float dx = (height(x + 1, y) - height(x - 1, y)) * strength;
      const float dy = (height(x, y + 1) - height(x, y - 1)) * strength;
      // Tangent space, +Y of the picture up its rows' order reversed (rows run from the top).
      const rl::Vector3 n = glm::normalize(rl::Vector3(-dx, dy, 1));
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
      // Maps each component from -1 … 1 to 0 … 1 so that a byte can hold it.
      o[0] = Byte(n.x * 0.5f + 0.5f);
      o[1] = Byte(n.y * 0.5f + 0.5f);
      o[2] = Byte(n.z * 0.5f + 0.5f);
      o[3] = 255;
    }
  return out;
}

}  // namespace art
