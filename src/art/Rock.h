#pragma once
// The rock generator: a recipe for a noise-displaced ball → a smooth-shaded, vertex-coloured
// mesh → glTF 2.0 binary (.glb) bytes. Pure: the same recipe and kRockGeneratorVersion give the
// same bytes.
//
// A recipe file (assets/art/meshes/*.json):
//   { "subdivisions": 3,           times each icosahedron face is split in four, 0 … 6
//     "radius": 0.6,               metres, 0.01 … 100
//     "squash": 0.7,               height against width, 0.1 … 1
//     "seed": 11,
//     "displacement": { "amplitude": 0.3,    share of the radius pushed in or out, 0 … 0.9
//                       "frequency": 1.5,    noise cells across the unit ball, 0.1 … 16
//                       "octaves": 3,        1 … 8
//                       "persistence": 0.5 },0 … 1
//     "color": [r, g, b],          the rock's colour
//     "shade": 0.4,                how much darker the hollows are, 0 … 1
//     "cover": {                   optional: what grows or lies on the rock's top
//       "kind": "lichen",          "lichen": patches where the noise is high, thinning down the sides;
//                                  "snow": on the faces turned up beyond `amount`
//       "color": [r, g, b],
//       "amount": 0.5,             lichen: the share of the top it covers; snow: the least upward
//                                  share of a face's normal (0 flat sides … 1 only level tops)
//       "frequency": 3 } }         lichen: patches across the unit ball, 0.5 … 32
//
// The triangles are ordered for the vertex cache and the vertices for fetching (meshoptimizer).
//
// Index: Recipe · Mesh · glTF binary

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataFile.h"
#include "platform/math/Math.h"

namespace art {

// Bumped whenever the same recipe would give a different mesh or file.
inline constexpr int kRockGeneratorVersion = 2;

// --- Recipe ---

// Lichen or snow on a rock's top.
enum class CoverKind { None, Lichen, Snow };

struct RockRecipe {
  int subdivisions = 3;
  float radius = 0.5f;
  float squash = 1;
  std::uint32_t seed = 0;
  float amplitude = 0.3f;
  float frequency = 1.5f;
  int octaves = 3;
  float persistence = 0.5f;
  rl::Color color;
  float shade = 0.4f;
  CoverKind cover = CoverKind::None;
  rl::Color coverColor;
  float coverAmount = 0.5f;
  float coverFrequency = 3;
  std::string canonical;  // the recipe's document in one fixed spelling (the cache's key)
};

// The recipe in a document; throws data::Fault naming the key of the first fault.
RockRecipe ParseRockRecipe(const rl::data::Value& top);
// The recipe file, or nullopt with error "FILE: KEY: PROBLEM".
std::optional<RockRecipe> ReadRockRecipe(const std::string& file, std::string* error);

// --- Mesh ---

// Triangles with one normal and colour per vertex; indices three a triangle, counter-clockwise
// seen from outside.
struct Mesh {
  std::vector<rl::Vector3> positions;
  std::vector<rl::Vector3> normals;  // unit length, averaged over the faces around the vertex
  std::vector<rl::Vector4> colors;   // RGBA, 0 … 1
  std::vector<std::uint32_t> indices;
  rl::Vector3 low{0}, high{0};       // the box around the positions
};

// The rock's mesh: 10·4^n + 2 vertices and 20·4^n triangles for n subdivisions.
Mesh GenerateRock(const RockRecipe& recipe);

// The unit icosphere: the icosahedron's 20 faces split in four n times, every point on the unit
// ball, counter-clockwise seen from outside; the points of n subdivisions come first in n + 1.
void UnitIcosphere(int subdivisions, std::vector<rl::Vector3>& points, std::vector<std::uint32_t>& indices);
// Smooth normals: each face's area-weighted normal summed at its corners; `fallback` gives a
// vertex's normal when its faces cancel out.
void SmoothNormals(Mesh& mesh, const std::vector<rl::Vector3>& fallback);
// Triangles in the order the vertex cache likes, then vertices in the order they are first
// used (meshoptimizer), and the box around the positions.
void OptimizeForDrawing(Mesh& mesh);

// --- glTF binary ---

// The mesh as one glTF 2.0 binary file: one scene, one node, one mesh of one triangle primitive
// (POSITION with its bounds, NORMAL, COLOR_0, 16- or 32-bit indices) and a rough material.
// generator names the maker in the file's asset block.
std::vector<std::uint8_t> EncodeGlb(const Mesh& mesh, const std::string& generator);
// The recipe baked: GenerateRock then EncodeGlb.
std::vector<std::uint8_t> BakeRock(const RockRecipe& recipe);

}  // namespace art
