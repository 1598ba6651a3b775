#pragma once
// The hunting scenes' scenery: the ground, water, and trees and rocks built as small
// hierarchies of named, flat-shaded parts. Everything takes a seed and draws its numbers from a
// std::mt19937 of its own, so a scene's scenery is the same on every run and every device.
// Where a window draws the generated art (content::ArtDrawn()), a tree or rock shows one
// generated model instead of its parts, and bushes are added; its root and colliders stay
// exactly as they are without it, so shots and sight stop at the same places either way.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Rendering.h"
#include "platform/render/TerrainBuilder.h"

namespace content {

// ---- ground and water ----

// An object "Terrain" at the origin with the generated field and its mesh.
rl::GameObject* AddTerrain(rl::World& world, const rl::TerrainShape& shape, const rl::TerrainColours& colours,
                           std::uint32_t seed);
// An object "Water": a square lake surface `size` across, centred on `centre`'s X and Z at `height`.
rl::GameObject* AddWater(rl::World& world, rl::Vector3 centre, float size, float height);

// ---- models ----

// The time of year a model dresses for.
enum class Season {
  Summer,  // green pines and broadleaves, bare rocks
  Autumn,  // green pines, gold and red broadleaves
  Winter,  // snow on the pines, the broadleaves and the rocks
};

// One drawn part of a model: an object with a MeshRenderer, posed relative to `parent` (or the
// world when it is null). Parts nest: a part's children move and scale with it.
rl::GameObject* AddPart(rl::World& world, rl::Transform* parent, std::string name, rl::MeshRef mesh, rl::Color color,
                        rl::Vector3 localPosition, rl::Vector3 localScale, rl::Vector3 localEulerDegrees = {});

// Trees and rocks stand with their base at `position`, relative to `parent`; the seed varies
// their proportions, colours and turn. Each returns the model's root, an unscaled object
// ("Pine", "Broadleaf", "Rock") whose children are the parts (or the one drawn model, "Tree" or
// "Boulder" and maybe "Stone": the season's pine, broadleaf, birch or rock). The root carries the colliders of
// the model's solid bulk (a tree's trunk and the thick of its crown, most of a boulder), so a
// shot and a line of sight stop at it. Models are static: they stay where the first physics step
// finds them.
rl::GameObject* BuildPine(rl::World& world, rl::Transform* parent, rl::Vector3 position, float height,
                          std::uint32_t seed, Season season = Season::Summer);  // a trunk and two or three stacked cones
rl::GameObject* BuildBroadleaf(rl::World& world, rl::Transform* parent, rl::Vector3 position, float height,
                               std::uint32_t seed, Season season = Season::Summer);  // a trunk and a crown of balls
rl::GameObject* BuildRock(rl::World& world, rl::Transform* parent, rl::Vector3 position, float size,
                          std::uint32_t seed, Season season = Season::Summer);  // a squashed, turned boulder, maybe with a stone

// ---- scattering ----

struct ScatterSpec {
  int pines = 60;                          // how many of each to place
  int broadleaves = 25;
  int rocks = 35;
  Season season = Season::Summer;
  rl::Vector2 clearCentre{300, 300};       // world X, Z of the player's spot
  float clearRadius = 45;                  // nothing stands closer than this to the spot
  std::vector<rl::Vector3> clearings;      // world X, Z and a radius each: open ground kept for the animals
  float edgeMargin = 15;                   // nor closer than this to the field's edge
  float steepestDegrees = 32;              // nor on ground steeper than this
  float lowestGround = -1e30f;             // nor on ground lower than this (a lake's shore)
  float treeLine = 0.6f;                   // no trees above this share of the ground's height range
  float treeSpacing = 4;                   // trees keep at least this far from each other
  rl::Vector2 treeHeight{7, 14};           // smallest and largest tree, world units
  rl::Vector2 rockSize{0.6f, 2.4f};        // smallest and largest rock, world units
};

// Places the plan's trees and rocks on `terrain` (each standing on the ground under it) under
// the object "Scenery", in the groups "trees" and "rocks" so a set-up can switch either off
// (with drawn art also "bushes": roots "Bush" without colliders, which stop no shot).
// Later calls add to the same groups. Returns "Scenery". Where the terrain leaves too little
// room, fewer are placed, and the log says how many.
rl::GameObject* Scatter(rl::World& world, const rl::Terrain& terrain, const ScatterSpec& plan, std::uint32_t seed);

}  // namespace content
