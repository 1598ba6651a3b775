#pragma once
// The rifle generator: a recipe listing a rifle's parts, each a shape (a lathe, a rounded box or
// a loft) placed in the model's frame and finished in a colour → one smooth-shaded,
// vertex-coloured mesh. A rifle is several recipes, one for each group of parts that moves or
// shines alike (its wooden or synthetic furniture, its steel, its scope, its bolt, its
// magazine), and the hands that hold it are recipes of the same kind. Pure: the same recipe and
// kRifleGeneratorVersion give the same mesh.
//
// A recipe file (assets/art/rifles/*.json), lengths in metres, the model's frame that of the
// object the game hangs it on (a rifle's: the grip at the origin, the muzzle along +Z):
//   { "seed": 3,
//     "parts": [                                   1 … 64 parts
//       { "name": "barrel",                        what the part is, unique in the recipe
//         "shape": "lathe" | "box" | "loft",
//         "at": [x, y, z], "turn": [pitch, yaw, roll],   optional, degrees as rl::Euler
//         "color": [r, g, b],
//         "grain": 0.5,                            optional 0 … 1: wood's bands along +Z
//         "variation": 0.05,                       optional 0 … 1: blotches lighter and darker
//         -- lathe: turned about the part's +Z
//         "profile": [[along, radius], …],         2 … 64 points, radius 0 … 1 (0 closes an end)
//         "segments": 16,                          optional, 3 … 64 around
//         "folds": 0.1,                            optional 0 … 0.5: noise creases (cloth)
//         -- box
//         "size": [x, y, z], "round": 0.004,       round at most half the smallest side
//         -- loft: rounded sections along the part's +Z
//         "stations": [[along, bottom, top, width], …],   2 … 64, along rising, top above bottom
//         "round": 0.7 } ] }                       0 … 1 of the section's smaller half-side
//
// Index: Recipe · Mesh

#include <cstdint>
#include <string>
#include <vector>

#include "art/Rock.h"
#include "art/Shapes.h"
#include "platform/data/DataFile.h"

namespace art {

// Bumped whenever the same recipe would give a different mesh.
inline constexpr int kRifleGeneratorVersion = 1;

// --- Recipe ---

struct RiflePart {
  enum class Shape { Lathe, Box, Loft };
  std::string name;
  Shape shape = Shape::Box;
  rl::Vector3 at{0}, turn{0};
  Finish finish;
  std::vector<LathePoint> profile;  // lathe
  int segments = 16;
  float folds = 0;
  rl::Vector3 size{0};              // box
  float round = 0;                  // box: a radius; loft: a share
  std::vector<LoftStation> stations;  // loft
};

struct RifleRecipe {
  std::uint32_t seed = 0;
  std::vector<RiflePart> parts;
};

// The recipe in a document; throws data::Fault naming the key of the first fault.
RifleRecipe ParseRifleRecipe(const rl::data::Value& top);

// --- Mesh ---

// Every part's shape in one mesh, vertex-cache ordered.
Mesh GenerateRifle(const RifleRecipe& recipe);

}  // namespace art
