#pragma once
// Shape helpers for the made-by-hand models (rifles, hands): each appends one smooth, closed
// solid to a mesh, in the solid's own frame placed by a rigid `place` (a turn and a move, no
// scale). Faces turn counter-clockwise seen from outside; normals are the surface's own.
//
//   Lathe          a profile of (along, radius) points turned about the frame's +Z: barrels,
//                  scope tubes with their bells, knobs, fingers, sleeves
//   Rounded box    a box whose edges and corners are quarter circles: receivers, blocks
//   Loft           rounded rectangles along +Z, each station with its own bottom, top and
//                  width: stocks, forends, grips
//
// Index: Shapes · Colour · Finishing

#include <cstdint>
#include <vector>

#include "art/Rock.h"
#include "platform/math/Math.h"

namespace art {

// --- Shapes ---

// A point of a lathe's profile: `along` the axis, `radius` out from it (0 closes the end).
struct LathePoint {
  float along = 0, radius = 0;
};

// `segments` around (3 or more). Where the profile bends by less than 35° the surface is smooth
// across the bend, elsewhere it shows an edge (a chamfer or a shoulder). An end whose radius is
// not 0 is closed by a flat disc. `folds` (0: none) pushes the radius in and out by noise, as a
// sleeve's cloth creases.
void AppendLathe(Mesh& mesh, const std::vector<LathePoint>& profile, int segments, const rl::Matrix4x4& place,
                 float folds = 0, std::uint32_t seed = 0);

// `size` is the whole box; `round` the radius of its edges (at most half the smallest side);
// `steps` the segments of each quarter circle.
void AppendRoundedBox(Mesh& mesh, rl::Vector3 size, float round, int steps, const rl::Matrix4x4& place);

// A station of a loft: at `along` (+Z), the section spans `bottom` … `top` in Y and `width` in X.
struct LoftStation {
  float along = 0, bottom = 0, top = 0, width = 0;
};

// Stations in rising `along`; `round` 0 … 1 is the corners' radius as a share of the section's
// smaller half-side (1: an oval-ish section). Stations further apart than `step` get stations
// between them (so colour bands along the length have vertices to show on). Both ends are
// closed flat.
void AppendLoft(Mesh& mesh, const std::vector<LoftStation>& stations, float round, int steps, float step,
                const rl::Matrix4x4& place);

// --- Colour ---

// How a part's surface is coloured.
struct Finish {
  rl::Color color{1, 1, 1, 1};
  float grain = 0;      // 0 … 1: wood's darker bands across the length (+Z of the model)
  float variation = 0;  // 0 … 1: a blotchy lighter-and-darker of the colour
};

// Colours the vertices from `first` on (what the last Append added) by the finish, with noise
// seeded by `seed` and sampled at each vertex's model position.
void Paint(Mesh& mesh, std::size_t first, const Finish& finish, std::uint32_t seed);

// --- Finishing ---

// Triangles in the vertex cache's order and vertices in the order they are used; the bounds.
void FinishMesh(Mesh& mesh);

// The place of a part: turned by Euler degrees (as rl::Euler) and moved to `at`.
rl::Matrix4x4 Place(rl::Vector3 at, rl::Vector3 turnDegrees);

}  // namespace art
