#pragma once
// The grass generator: a recipe for one tuft (a few curved, tapering blades, maybe a flower or
// two on thin stalks) → a vertex-coloured mesh of two levels, the whole tuft and a sparser one
// for the distance. Pure: the same recipe and kGrassGeneratorVersion give the same meshes.
//
// Every blade has both sides as triangles of their own (front and back, each wound
// counter-clockwise seen from the side its normals face), so the tuft needs no two-sided
// drawing. The vertex colour's alpha is the sway weight: 0 at the roots, rising to 1 at the
// tips and the flower heads.
//
// A recipe file (assets/art/grass/*.json):
//   { "seed": 3,
//     "blades": 7,                 blades in the tuft, 1 … 24
//     "segments": 3,               rows of a blade, 1 … 4 (a blade side is 2·segments − 1 triangles)
//     "height": 0.42,              metres, a blade's height before its spread, 0.02 … 3
//     "heightSpread": 0.35,        share of the height a blade may differ by, 0 … 0.9
//     "width": 0.035,              metres across a blade's root, 0.002 … 0.3
//     "spread": 0.12,              metres from the tuft's middle to the farthest root, 0 … 1
//     "lean": 0.35,                how far a tip bends out, a share of its height, 0 … 1
//     "root": [r, g, b],           the colour at the roots
//     "tips": [[r, g, b], …],      the tips' colours, one picked per blade (1 … 8)
//     "variation": 0.15,           share a blade's brightness may differ by, 0 … 0.5
//     "flowers": { "count": 2,     stalks with a head, 0 … 6 (optional)
//                  "size": 0.03,   metres across a head, 0.005 … 0.2
//                  "stalk": [r, g, b],
//                  "colors": [[r, g, b], …] } }   one picked per head (1 … 8)
//
// A tuft must come to at most kMostTuftTriangles triangles: the grass pass draws thousands.
//
// Index: Recipe · Mesh

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/Gltf.h"
#include "platform/data/DataFile.h"
#include "platform/math/Math.h"

namespace art {

// Bumped whenever the same recipe would give different meshes.
inline constexpr int kGrassGeneratorVersion = 1;
inline constexpr int kMostTuftTriangles = 100;
// The sparser level is drawn from this many world units (at a 60° view).
inline constexpr float kGrassFarDistance = 9;

// --- Recipe ---

struct GrassRecipe {
  std::uint32_t seed = 0;
  int blades = 7;
  int segments = 3;
  float height = 0.4f;
  float heightSpread = 0.3f;
  float width = 0.03f;
  float spread = 0.1f;
  float lean = 0.3f;
  rl::Color root;
  std::vector<rl::Color> tips;
  float variation = 0.15f;
  int flowers = 0;
  float flowerSize = 0.03f;
  rl::Color stalk;
  std::vector<rl::Color> flowerColors;
  std::string canonical;  // the recipe's document in one fixed spelling (the cache's key)
};

// Triangles of one side of a blade (or stalk) of `segments` rows, and of a flower head.
constexpr int BladeSideTriangles(int segments) { return 2 * segments - 1; }
inline constexpr int kFlowerHeadTriangles = 8;
// The whole tuft's triangles: both sides of every blade and stalk, and the heads.
int TuftTriangles(const GrassRecipe& recipe);

// The recipe in a document; throws data::Fault naming the key of the first fault.
GrassRecipe ParseGrassRecipe(const rl::data::Value& top);
// The recipe file, or nullopt with error "FILE: KEY: PROBLEM".
std::optional<GrassRecipe> ReadGrassRecipe(const std::string& file, std::string* error);

// --- Mesh ---

// The tuft standing on the origin, +Y up: the whole tuft, then from kGrassFarDistance a level
// of every other blade (and every flower), each with one row fewer.
std::vector<Lod> GenerateGrass(const GrassRecipe& recipe);
// The levels as one glTF binary file.
std::vector<std::uint8_t> BakeGrass(const GrassRecipe& recipe);

}  // namespace art
