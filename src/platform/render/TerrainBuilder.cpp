#include "platform/render/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace rl {

namespace {

// ---- noise of our own: hashed lattice values, smoothly interpolated, in layers ----

std::uint32_t Hash(int x, int z, std::uint32_t seed) {
  return MixBits(seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                 static_cast<std::uint32_t>(z) * 0xC2B2AE35u);
}

float Lattice(int x, int z, std::uint32_t seed) { return static_cast<float>(Hash(x, z, seed) >> 8) / 16777216.0f; }

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Value noise in [0, 1), one lattice cell per unit.
float ValueNoise(Vector2 p, std::uint32_t seed) {
  const float fx = std::floor(p.x), fz = std::floor(p.y);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const float tx = Fade(p.x - fx), tz = Fade(p.y - fz);
  const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return glm::mix(glm::mix(a, b, tx), glm::mix(c, d, tx), tz);
}

// Fractal layers of value noise, each twice as fine and half as strong, in [0, 1).
float Fractal(Vector2 p, std::uint32_t seed, int octaves) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 1013u);
    total += amplitude;
    amplitude *= 0.5f;
    p = p * 2.03f + Vector2(17.1f, -9.3f);  // off the lattice so the layers' grids do not line up
  }
  return sum / total;
}

// Sharp crests where the noise crosses its middle: the shape of mountain ridges, in [0, 1].
float Ridged(Vector2 p, std::uint32_t seed, int octaves) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    const float crest = 1 - std::abs(2 * ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 7919u) - 1);
    sum += amplitude * crest * crest;
    total += amplitude;
    amplitude *= 0.5f;
    p = p * 2.11f + Vector2(-5.7f, 13.9f);
  }
  return sum / total;
}

float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / std::max(to - from, 1e-6f), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The ground before the player's spot is levelled.
float RawHeight(const TerrainShape& shape, Vector2 at, std::uint32_t seed) {
  const Vector2 p = at / std::max(shape.featureSize, 1.0f);
  // A gentle warp of the coordinates bends the hills out of their lattice rows.
  const Vector2 warp{Fractal(p + Vector2(3.7f, 1.3f), seed ^ 0xA511E9B3u, 3) - 0.5f,
                     Fractal(p + Vector2(-8.2f, 5.9f), seed ^ 0x63D83595u, 3) - 0.5f};
  const Vector2 q = p + warp * 0.8f;
  const float hills = shape.hillHeight * Fractal(q, seed, shape.octaves);

  // The mountains rise toward the edges, strongest where the ridged noise crests.
  const Vector2 middle{shape.size / 2, shape.size / 2};
  const float fromMiddle = glm::length(at - middle) / std::max(shape.size / 2, 1e-3f);
  const float ring = SmoothStep(shape.ridgeStart, 1.0f, fromMiddle);
  const float ridges = 0.3f + 0.7f * Ridged(q * 0.7f, seed ^ 0x2C1B3C6Du, shape.octaves);
  return shape.baseHeight + hills + shape.mountainHeight * ring * ring * ridges;
}

// Clamps a shape's numbers into working ranges, saying which key was out of range.
TerrainShape Checked(TerrainShape shape) {
  if (shape.resolution < 2 || shape.resolution > 1025) {
    const int fixed = std::clamp(shape.resolution, 2, 1025);
    Log("TerrainShape.resolution " + std::to_string(shape.resolution) + " is outside 2..1025; using " + std::to_string(fixed));
    shape.resolution = fixed;
  }
  if (!(shape.size > 0)) {
    Log("TerrainShape.size " + std::to_string(shape.size) + " must be positive; using 600");
    shape.size = 600;
  }
  if (shape.octaves < 1 || shape.octaves > 12) {
    const int fixed = std::clamp(shape.octaves, 1, 12);
    Log("TerrainShape.octaves " + std::to_string(shape.octaves) + " is outside 1..12; using " + std::to_string(fixed));
    shape.octaves = fixed;
  }
  return shape;
}

// ---- colouring ----

Color Scaled(Color c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f), std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

}  // namespace

HeightField GenerateHeightField(const TerrainShape& requested, std::uint32_t seed) {
  const TerrainShape shape = Checked(requested);
  HeightField field;
  field.resolution = shape.resolution;
  field.size = shape.size;
  field.heights.resize(static_cast<std::size_t>(shape.resolution) * static_cast<std::size_t>(shape.resolution));

  const float step = shape.size / static_cast<float>(shape.resolution - 1);
  const float level = RawHeight(shape, shape.flatCentre, seed);
  for (int row = 0; row < shape.resolution; ++row)
    for (int col = 0; col < shape.resolution; ++col) {
      const Vector2 at{static_cast<float>(col) * step, static_cast<float>(row) * step};
      const float fromSpot = glm::length(at - shape.flatCentre);
      const float rise = SmoothStep(shape.flatRadius, shape.flatRadius + std::max(shape.flatBlend, 0.0f), fromSpot);
      // On the level spot the mix is exactly `level`; the noise there would be thrown away.
      field.heights[static_cast<std::size_t>(row) * shape.resolution + col] =
          rise == 0 ? level : glm::mix(level, RawHeight(shape, at, seed), rise);
    }
  return field;
}

// ---- colour presets ----

TerrainColours TerrainColours::Grassland() { return {}; }

TerrainColours TerrainColours::Autumn() {
  TerrainColours c;
  c.grass = {0.58f, 0.55f, 0.36f, 1};      // straw
  c.darkGrass = {0.46f, 0.43f, 0.28f, 1};  // olive
  c.dirt = {0.47f, 0.35f, 0.24f, 1};       // russet earth
  c.rock = {0.46f, 0.43f, 0.40f, 1};
  c.snow = {0.90f, 0.90f, 0.91f, 1};
  c.darkGrassAbove = 0.32f;
  c.dirtAbove = 0.6f;
  c.rockAbove = 0.74f;
  c.snowAbove = 0.9f;
  return c;
}

TerrainColours TerrainColours::Snowfield() {
  TerrainColours c;
  c.grass = {0.58f, 0.63f, 0.52f, 1};      // pale, frost-bitten grass in the hollows
  c.darkGrass = {0.80f, 0.83f, 0.80f, 1};  // grass under a dusting of snow
  c.dirt = {0.56f, 0.55f, 0.55f, 1};       // scree
  c.rock = {0.40f, 0.40f, 0.43f, 1};       // dark, wet rock
  c.snow = {0.94f, 0.95f, 0.98f, 1};
  c.darkGrassAbove = 0.03f;
  c.dirtAbove = 2;   // no bare earth by height alone
  c.rockAbove = 2;   // nor bare rock: only steep faces shed their snow
  c.snowAbove = 0.08f;
  c.bandJitter = 0.02f;  // the bands are narrow here
  c.dirtBelow = 0.8f;
  c.rockBelow = 0.74f;
  return c;
}

Color TerrainRampColour(const TerrainColours& c, float height, float upward) {
  if (upward < c.rockBelow) return c.rock;
  if (height >= c.snowAbove) return c.snow;
  if (height >= c.rockAbove) return c.rock;
  if (upward < c.dirtBelow || height >= c.dirtAbove) return c.dirt;
  if (height >= c.darkGrassAbove) return c.darkGrass;
  return c.grass;
}

MeshRef BuildTerrainMesh(const HeightField& field, const TerrainColours& colours) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Terrain";
  const int n = field.resolution;
  if (n < 2 || field.heights.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
    Log("BuildTerrainMesh: the height field has " + std::to_string(field.heights.size()) + " heights for resolution " +
        std::to_string(n) + "; the terrain mesh is empty");
    return mesh;
  }
  const auto [lowest, highest] = std::minmax_element(field.heights.begin(), field.heights.end());
  const float low = *lowest, range = std::max(*highest - *lowest, 1e-3f);
  const float step = field.size / static_cast<float>(n - 1);
  auto point = [&](int col, int row) {
    return Vector3(static_cast<float>(col) * step, field.heights[static_cast<std::size_t>(row) * n + col],
                   static_cast<float>(row) * step);
  };

  // Seen from above, a face's corners run counter-clockwise in our left-handed world, which
  // puts cross(c - a, b - a) upward.
  auto addTriangle = [&](Vector3 a, Vector3 b, Vector3 c) {
    Vector3 normal = glm::cross(c - a, b - a);
    if (normal.y < 0) {
      std::swap(b, c);
      normal = -normal;
    }
    normal = glm::normalize(normal);
    const Vector3 centre = (a + b + c) / 3.0f;
    // Ragged band edges and a slight shade per face keep the facets readable.
    const float ragged = (ValueNoise(Vector2(centre.x, centre.z) / 23.0f, 0x5EED5u) - 0.5f) * 2 * colours.bandJitter;
    const float height = (centre.y - low) / range + ragged;
    const float shade = 1 + (Lattice(static_cast<int>(centre.x * 8), static_cast<int>(centre.z * 8), 0xFACE7u) - 0.5f) * 2 *
                                colours.shadeJitter;
    const Color colour = Scaled(TerrainRampColour(colours, height, normal.y), shade);
    const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
    for (const Vector3& corner : {a, b, c}) mesh->vertices.push_back({corner, normal, colour});
    mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2});
  };

  const std::size_t cells = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1);
  mesh->vertices.reserve(cells * 6);
  mesh->indices.reserve(cells * 6);
  for (int row = 0; row + 1 < n; ++row)
    for (int col = 0; col + 1 < n; ++col) {
      const Vector3 p00 = point(col, row), p10 = point(col + 1, row);
      const Vector3 p01 = point(col, row + 1), p11 = point(col + 1, row + 1);
      // Alternating diagonals avoid the combed look of one diagonal everywhere.
      if ((col + row) % 2 == 0) {
        addTriangle(p00, p01, p11);
        addTriangle(p00, p11, p10);
      } else {
        addTriangle(p00, p01, p10);
        addTriangle(p10, p01, p11);
      }
    }
  mesh->ComputeBounds();
  return mesh;
}

}  // namespace rl

namespace rl {

MeshRef BuildSmoothTerrainMesh(const HeightField& field) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Terrain";
  const int n = field.resolution;
  if (n < 2 || field.heights.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
    Log("BuildSmoothTerrainMesh: the height field has " + std::to_string(field.heights.size()) + " heights for resolution " +
        std::to_string(n) + "; the terrain mesh is empty");
    return mesh;
  }
  const float step = field.size / static_cast<float>(n - 1);
  mesh->vertices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      const float x = static_cast<float>(col) * step, z = static_cast<float>(row) * step;
      const Vector3 at(x, field.heights[static_cast<std::size_t>(row) * n + col], z);
      // Red: a slow shade over the ground, so that wide stretches of one layer do not look
      // printed; green and blue: two patch noises the Terrain material splats dry grass and dirt by.
      const float shade = 0.9f + 0.16f * ValueNoise(Vector2(x, z) / 37.0f, 0x5EED5u);
      const float dry = ValueNoise(Vector2(x, z) / 41.0f, 0xD27u) * 0.7f + ValueNoise(Vector2(x, z) / 13.0f, 0xD28u) * 0.3f;
      const float dirt = ValueNoise(Vector2(x, z) / 29.0f, 0xD1Bu) * 0.75f + ValueNoise(Vector2(x, z) / 9.0f, 0xD1Cu) * 0.25f;
      mesh->vertices.push_back({at, field.Normal(x, z), Color{shade, dry, dirt, 1}});
    }
  // Cells in square tiles, so that the renderer's runs of triangles are compact patches of
  // ground it can skip when out of view, not long strips across the field.
  constexpr int kTile = 16;
  auto index = [n](int col, int row) { return static_cast<std::uint32_t>(row * n + col); };
  auto upward = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 pa = mesh->vertices[a].position, pb = mesh->vertices[b].position, pc = mesh->vertices[c].position;
    if (glm::cross(pc - pa, pb - pa).y < 0) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  };
  mesh->indices.reserve(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1) * 6);
  for (int tileRow = 0; tileRow < n - 1; tileRow += kTile)
    for (int tileCol = 0; tileCol < n - 1; tileCol += kTile)
      for (int row = tileRow; row < std::min(tileRow + kTile, n - 1); ++row)
        for (int col = tileCol; col < std::min(tileCol + kTile, n - 1); ++col) {
          const std::uint32_t p00 = index(col, row), p10 = index(col + 1, row), p01 = index(col, row + 1),
                              p11 = index(col + 1, row + 1);
          if ((col + row) % 2 == 0) {
            upward(p00, p01, p11);
            upward(p00, p11, p10);
          } else {
            upward(p00, p01, p10);
            upward(p10, p01, p11);
          }
        }
  mesh->ComputeBounds();
  return mesh;
}

}  // namespace rl
