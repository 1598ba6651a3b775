/*
 * Turns a JSON rock recipe into a vertex-coloured mesh, and the mesh into glTF binary bytes.
 * ParseRockRecipe checks the document and fills a RockRecipe; GenerateRock then subdivides an
 * icosahedron, moves its points by noise, smooths the normals, blends in the cover and reorders
 * the result for drawing. The order matters: the cover needs finished normals, and the reordering
 * comes last because the earlier steps pair vertices with side arrays by index. BakeRock runs the
 * path from recipe to bytes.
 */
#include "art/Rock.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>

#include "art/Gltf.h"
#include "art/Noise.h"

namespace art {

// --- Recipe ---

RockRecipe ParseRockRecipe(const rl::data::Value& top) {
  top.OnlyKeys({"subdivisions", "radius", "squash", "seed", "displacement", "color", "shade", "cover"});
  RockRecipe recipe;
  recipe.subdivisions = top["subdivisions"].Int(0, 6);
  recipe.radius = top["radius"].Float(0.01f, 100);
  recipe.squash = top["squash"].Float(0.1f, 1);
  // The limit of 2^30 fits an int as well as a uint32 and leaves room for the seed + 1 that
  // CoverShare uses.
  recipe.seed = static_cast<std::uint32_t>(top["seed"].Int(0, 1 << 30));
  const rl::data::Value displacement = top["displacement"];
  displacement.OnlyKeys({"amplitude", "frequency", "octaves", "persistence"});
  recipe.amplitude = displacement["amplitude"].Float(0, 0.9f);
  recipe.frequency = displacement["frequency"].Float(0.1f, 16);
  recipe.octaves = displacement["octaves"].Int(1, 8);
  recipe.persistence = displacement["persistence"].Float(0, 1);
  recipe.color = top["color"].ColorValue();
  recipe.shade = top["shade"].Float(0, 1);
  if (const std::optional<rl::data::Value> cover = top.Find("cover")) {
    cover->OnlyKeys({"kind", "color", "amount", "frequency"});
    const std::string kind = (*cover)["kind"].String();
    if (kind == "lichen") recipe.cover = CoverKind::Lichen;
    else if (kind == "snow") recipe.cover = CoverKind::Snow;
    else (*cover)["kind"].Fail("expected \"lichen\" or \"snow\", found \"" + kind + "\"");
    recipe.coverColor = (*cover)["color"].ColorValue();
    recipe.coverAmount = (*cover)["amount"].Float(0, 1);
    // CoverShare reads the frequency for lichen alone, so snow keeps the struct's default of 3,
    // and the next line refuses the key for snow even when its value is in range.
    recipe.coverFrequency = recipe.cover == CoverKind::Lichen ? (*cover)["frequency"].Float(0.5f, 32) : 3;
    if (recipe.cover == CoverKind::Snow && cover->Has("frequency")) (*cover)["frequency"].Fail("only lichen has patches");
  }
  // Dumped from the document, not from the parsed fields, so a filled-in default such as snow's
  // frequency does not show up in it.
  recipe.canonical = top.json().dump();
  return recipe;
}

std::optional<RockRecipe> ReadRockRecipe(const std::string& file, std::string* error) {
  return rl::data::ReadFile(file, ParseRockRecipe, error);
}

// --- Mesh ---

// The icosahedron's faces split n times, each new point pushed out to the ball; an edge's
// midpoint is made once and shared by both faces.
void UnitIcosphere(int subdivisions, std::vector<rl::Vector3>& points, std::vector<std::uint32_t>& indices) {
  // The golden ratio: an icosahedron's twelve corners are (0, ±1, ±t) and its rotations of the
  // axes. They lie about 1.902 from the centre, hence the normalising below.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
            {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (rl::Vector3& p : points) p = glm::normalize(p);
  indices = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
             3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
  for (int s = 0; s < subdivisions; ++s) {
    // Made afresh each round, since the edges of one round are all split by the next.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
    auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
      // Two neighbouring faces walk their shared edge in opposite directions; sorting the ends
      // gives (0, 5) and (5, 0) the same key. Otherwise the midpoint would be doubled and the
      // smoothed normals would show a seam there.
      const auto key = std::minmax(a, b);
      const auto found = midpoints.find(key);
      if (found != midpoints.end()) return found->second;
      // Appending leaves the earlier points' numbers unchanged. The first round adds one point for
      // each of the 30 edges: 12 becomes 42.
      points.push_back(glm::normalize(points[a] + points[b]));
      const auto index = static_cast<std::uint32_t>(points.size() - 1);
      midpoints.emplace(key, index);
      return index;
    };
    std::vector<std::uint32_t> finer;
    finer.reserve(indices.size() * 4);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
      const std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      // Three corner triangles, then the middle one, each wound the same way as its parent.
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    indices = std::move(finer);
  }
}

void SmoothNormals(Mesh& mesh, const std::vector<rl::Vector3>& fallback) {
  mesh.normals.assign(mesh.positions.size(), rl::Vector3{0});
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Left unnormalised on purpose of the weighting: the cross product's length is twice the
    // triangle's area, so large faces count for more in the sum.
    const rl::Vector3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    for (const std::uint32_t v : {a, b, c}) mesh.normals[v] += face;
  }
  for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
    const float length = glm::length(mesh.normals[i]);
    // `fallback` runs parallel to the positions and must hold a non-zero vector wherever it is
    // read, as the ball's points do.
    mesh.normals[i] = length > 0 ? mesh.normals[i] / length : glm::normalize(fallback[i]);
  }
}

void OptimizeForDrawing(Mesh& mesh) {
  const std::size_t vertexCount = mesh.positions.size();
  meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), vertexCount);
  std::vector<unsigned int> remap(vertexCount);
  // The remap gives each vertex its new number. In a rock every vertex belongs to a triangle, so
  // this is a pure permutation and the arrays keep their size. Indices and all three vertex arrays
  // must go through the same remap, or normals and colours would land on other vertices.
  meshopt_optimizeVertexFetchRemap(remap.data(), mesh.indices.data(), mesh.indices.size(), vertexCount);
  meshopt_remapIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
  meshopt_remapVertexBuffer(mesh.positions.data(), mesh.positions.data(), vertexCount, sizeof(rl::Vector3), remap.data());
  meshopt_remapVertexBuffer(mesh.normals.data(), mesh.normals.data(), vertexCount, sizeof(rl::Vector3), remap.data());
  meshopt_remapVertexBuffer(mesh.colors.data(), mesh.colors.data(), vertexCount, sizeof(rl::Vector4), remap.data());

  mesh.low = mesh.high = mesh.positions.front();
  for (const rl::Vector3& p : mesh.positions) {
    mesh.low = glm::min(mesh.low, p);
    mesh.high = glm::max(mesh.high, p);
  }
}

namespace {

// An S-curve from 0 at edge0 to 1 at edge1, flat at both ends; a quarter of the way along gives
// 0.156. The edges must differ, as they do in both calls below.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// How much of the cover lies on a vertex: lichen in noisy patches, fewer down the sides and
// none underneath; snow where the face turns up far enough.
float CoverShare(const RockRecipe& recipe, rl::Vector3 unit, rl::Vector3 normal) {
  switch (recipe.cover) {
    case CoverKind::Lichen: {
      // Another seed than the displacement's, so the patches do not simply follow the bumps.
      const float patches = SpaceOctaves(unit * recipe.coverFrequency + 41.0f, 2, 0.5f, recipe.seed + 1);
      // Full from normal.y 0.4 upwards, 0.2 on an upright side, and nothing from -0.1 down.
      const float top = std::clamp(normal.y * 2.0f + 0.2f, 0.0f, 1.0f);
      // A larger amount lowers the threshold the noise must pass: 0.5 fades in from 0.44 to 0.56,
      // while 0.8 does so from 0.14 to 0.26.
      const float edge = 1 - recipe.coverAmount;
      return Smoothstep(edge - 0.06f, edge + 0.06f, patches) * top;
    }
    // With amount 0.5 snow starts at normal.y 0.5 and is full from 0.65.
    case CoverKind::Snow: return Smoothstep(recipe.coverAmount, recipe.coverAmount + 0.15f, normal.y);
    case CoverKind::None: break;
  }
  return 0;
}

}  // namespace

Mesh GenerateRock(const RockRecipe& recipe) {
  std::vector<rl::Vector3> unit;
  Mesh mesh;
  UnitIcosphere(recipe.subdivisions, unit, mesh.indices);

  // Each point of the ball pushed in or out along its direction by the noise there; the
  // noise's value also darkens the hollows.
  std::vector<float> heights(unit.size());
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const float n = SpaceOctaves(unit[i] * recipe.frequency + 17.0f, recipe.octaves, recipe.persistence, recipe.seed);
    heights[i] = n;
    // Noise of 0.5 leaves the radius as it is. With radius 0.6 and amplitude 0.3, noise of 0.75
    // gives 0.6 * 1.15 = 0.69. The squash then scales the height alone, before the normals are
    // computed, so they fit the flattened shape.
    const float r = recipe.radius * (1 + recipe.amplitude * (2 * n - 1));
    mesh.positions.push_back({unit[i].x * r, unit[i].y * r * recipe.squash, unit[i].z * r});
    // With shade 0.4, noise of 0.75 darkens the colour to 0.9 of itself and noise of 1 leaves it
    // alone.
    const float dark = 1 - recipe.shade * (1 - n);
    mesh.colors.push_back({recipe.color.r * dark, recipe.color.g * dark, recipe.color.b * dark, recipe.color.a});
  }

  // Smooth normals: the faces' area-weighted normals summed at their corners.
  SmoothNormals(mesh, unit);

  // The cover over the rock's colour, where it lies.
  if (recipe.cover != CoverKind::None)
    for (std::size_t i = 0; i < unit.size(); ++i) {
      const float share = CoverShare(recipe, unit[i], mesh.normals[i]);
      rl::Vector4& c = mesh.colors[i];
      const float dark = 1 - 0.5f * recipe.shade * (1 - heights[i]);  // the hollows' shadow falls on the cover too
      // The alpha is the rock's own, so blending changes the colour but not the opacity.
      const rl::Vector4 cover{recipe.coverColor.r * dark, recipe.coverColor.g * dark, recipe.coverColor.b * dark, c.w};
      c = c + (cover - c) * share;
    }

  // Renumbers the vertices; after this `unit` and `heights` no longer match the mesh.
  OptimizeForDrawing(mesh);
  return mesh;
}

// --- glTF binary ---

std::vector<std::uint8_t> EncodeGlb(const Mesh& mesh, const std::string& generator) {
  return EncodeModelGlb({{mesh, 0}}, "rock", generator);
}

std::vector<std::uint8_t> BakeRock(const RockRecipe& recipe) {
  // The version is part of the generator text, so raising it changes the file's bytes even for an
  // unchanged mesh.
  return EncodeGlb(GenerateRock(recipe), "ridgeline rock generator " + std::to_string(kRockGeneratorVersion));
}

}  // namespace art
