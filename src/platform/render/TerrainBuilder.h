#pragma once
// Making the hunting grounds: a height field of hills with a ring of mountains toward the
// edges and a flat spot for the player, and its faceted, low-poly mesh coloured by height and
// slope. Everything here is deterministic for a seed, so a scene looks the same every run.

#include <cstdint>

#include "platform/render/Rendering.h"

namespace rl {

// ---- the ground's shape ----

struct TerrainShape {
  float size = 600;              // world units along each side of the square field
  int resolution = 129;          // grid points along each side (2 to 1025)
  float baseHeight = 0;          // the height of the lowest plain
  float hillHeight = 25;         // rolling hills rise up to this much above the plain
  float mountainHeight = 90;     // the ridges toward the edges rise up to this much more
  float featureSize = 140;       // world units across a typical hill
  Vector2 flatCentre{300, 300};  // local X, Z of the player's spot
  float flatRadius = 60;         // the ground is level within this distance of the spot
  float flatBlend = 50;          // the shoulder, in world units, from the level ground to the hills
  float ridgeStart = 0.45f;      // where the mountains begin, as a fraction of the half size from the middle
  int octaves = 5;               // noise layers: more gives finer detail on the slopes
};

// The ground's heights for `shape`; the same seed gives the same field.
HeightField GenerateHeightField(const TerrainShape& shape, std::uint32_t seed);

// ---- the ground's look ----

// A colour ramp by height and slope. Heights are fractions of the field's range (0 at its
// lowest point, 1 at its highest); slopes are a face normal's upward part (1 level, 0 a wall).
struct TerrainColours {
  Color grass{0.42f, 0.55f, 0.27f, 1};       // low, gentle ground
  Color darkGrass{0.30f, 0.44f, 0.22f, 1};   // higher meadows
  Color dirt{0.46f, 0.41f, 0.31f, 1};        // banks and mid-high ground
  Color rock{0.47f, 0.45f, 0.42f, 1};        // steep faces and the heights
  Color snow{0.93f, 0.94f, 0.96f, 1};        // the tops
  float darkGrassAbove = 0.20f;              // height where dark grass takes over
  float dirtAbove = 0.58f;                   // height where dirt takes over
  float rockAbove = 0.66f;                   // height where bare rock takes over
  float snowAbove = 0.80f;                   // height where snow lies on gentle faces
  float dirtBelow = 0.78f;                   // slopes steeper than this show dirt
  float rockBelow = 0.64f;                   // slopes steeper than this show rock, and hold no snow
  float bandJitter = 0.05f;                  // ragged band edges, in height fractions
  float shadeJitter = 0.03f;                 // each face's brightness varies by up to this much

  static TerrainColours Grassland();  // green meadows, grey rock, snow on the highest tops
  static TerrainColours Autumn();     // straw and olive grass, brown banks, little snow
  static TerrainColours Snowfield();  // snow almost everywhere, rock on steep faces, pale grass low
};

// A flat-shaded mesh of the field in its local coordinates (the terrain object's corner at
// the origin): two triangles per grid cell, each with its own three vertices, normal and colour.
MeshRef BuildTerrainMesh(const HeightField& field, const TerrainColours& colours);

// The same ground as one smooth surface for the textured look: a vertex per grid point with the
// field's normal there, its triangles in square tiles of cells. Its vertex colours are data for
// the Terrain material, which gives the colour: red a slow shade, green and blue two patch
// noises (0 … 1) for where dry grass and dirt lie.
MeshRef BuildSmoothTerrainMesh(const HeightField& field);

// The colour the ramp gives a face at `heightFraction` with `upward` slope, before jitter.
Color TerrainRampColour(const TerrainColours& colours, float heightFraction, float upward);

}  // namespace rl
