#pragma once
// The tree generator: a recipe of a trunk, its limbs or whorls of branches and the leaf or
// needle clusters on them → smooth-shaded, vertex-coloured levels of detail and a far impostor.
// Pines, broadleaves, birches and bushes are recipes, not code. Pure: the same recipe and
// kTreeGeneratorVersion give the same meshes.
//
// A recipe file (assets/art/trees/*.json); lengths are in the tree's own units, the whole tree
// is scaled to a height of 1 afterwards:
//   { "seed": 3,
//     "trunk": { "height": 0.95,            where the trunk ends, 0.05 … 1
//                "radius": 0.03,            at the foot, 0.002 … 0.3
//                "taper": 0.2,              the radius at the top against the foot, 0 … 1
//                "color": [r, g, b], "variation": 0.12,   bark and how much the noise varies it, 0 … 1
//                "marks": { "color": [r, g, b], "amount": 0.3, "frequency": 9 } },  optional dark
//                                           bands round the bark (a birch's): share 0 … 1, bands up the trunk 1 … 64
//     "limbs": { "count": 4, "from": 0.4,   optional: limbs forking off the trunk at that height, 1 … 8
//                "length": 0.35, "rise": 45, "radius": 0.6 },   degrees above level, share of the trunk's radius
//     "whorls": { "count": 6, "branches": 5,        optional: rings of branches round the trunk, 1 … 12 and 2 … 9
//                 "from": 0.2, "to": 0.85,           the lowest and highest ring, shares of the trunk
//                 "length": [0.3, 0.08],             a branch's length at the lowest and highest ring
//                 "droop": 0.35, "radius": 0.006 },  fall per unit of length, 0 … 2; radius at the trunk
//     "clusters": { "shape": "cone",                "cone": a drooping needle clump along its branch;
//                                                   "blob": a round leaf clump
//                   "size": [0.12, 0.05],           radius low on the tree and at the top
//                   "top": 1,                       clusters round the trunk's top, 0 … 8
//                   "perTip": 0, "spread": 0.1,     clusters round each limb's tip (0 … 8), how far apart
//                   "amplitude": 0.3, "frequency": 2,   the noise pushing the surface in and out
//                   "color": [r, g, b], "variation": 0.15,
//                   "inner": 0.45,                  how much darker the inside of the crown is, 0 … 1
//                   "snow": { "color": [r, g, b], "above": 0.45 } },  optional: on faces turned up beyond that
//     "levels": [35, 80, 180] }             where the middle, far and impostor levels start, world units
//
// The vertex colour's alpha is the sway weight: 0 at the trunk's foot, rising to 1 at the
// outermost cluster tips.
//
// Index: Recipe · Levels

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/Gltf.h"
#include "platform/data/DataFile.h"

namespace art {

// Bumped whenever the same recipe would give different meshes.
inline constexpr int kTreeGeneratorVersion = 1;

// --- Recipe ---

struct TreeRecipe {
  std::uint32_t seed = 0;
  struct Trunk {
    float height = 1, radius = 0.03f, taper = 0.2f;
    rl::Color color;
    float variation = 0.1f;
    bool marked = false;
    rl::Color markColor;
    float markAmount = 0, markFrequency = 8;
  } trunk;
  struct Limbs {
    int count = 0;
    float from = 0.5f, length = 0.3f, rise = 45, radius = 0.6f;
  } limbs;
  struct Whorls {
    int count = 0, branches = 5;
    float from = 0.2f, to = 0.9f, lengthLow = 0.3f, lengthHigh = 0.1f, droop = 0.3f, radius = 0.006f;
  } whorls;
  struct Clusters {
    bool cone = false;
    float sizeLow = 0.1f, sizeHigh = 0.1f;
    int top = 1, perTip = 0;
    float spread = 0.1f, amplitude = 0.3f, frequency = 2;
    rl::Color color;
    float variation = 0.15f, inner = 0.4f;
    bool snowy = false;
    rl::Color snowColor;
    float snowAbove = 0.5f;
  } clusters;
  float levels[3] = {35, 80, 180};
  std::string canonical;  // the recipe's document in one fixed spelling (the cache's key)
};

// The recipe in a document; throws data::Fault naming the key of the first fault.
TreeRecipe ParseTreeRecipe(const rl::data::Value& top);
// The recipe file, or nullopt with error "FILE: KEY: PROBLEM".
std::optional<TreeRecipe> ReadTreeRecipe(const std::string& file, std::string* error);

// --- Levels ---

// Four levels, nearest first: the full tree (a few thousand triangles), about a third of it
// (fewer sides and rings, coarser clusters), about a tenth (the trunk and the clusters as
// octahedra, no branches), and the impostor: two crossed, two-sided cards in the outline and
// colours of the trunk and crown. Every level lies within the nearest one's box, which stands
// on the origin and is 1 high. Each level's triangles are in vertex-cache order.
std::vector<Lod> GenerateTree(const TreeRecipe& recipe);

}  // namespace art
