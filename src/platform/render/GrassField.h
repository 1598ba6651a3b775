#pragma once
// Where the grass stands: tufts in square cells of the ground around a few patch centres (the
// camera, and the point it looks at), the same tufts in a cell every frame (each cell's are
// made from a hash of the cell, never from a per-frame random), only on ground where grass
// grows. Pure and without the GPU, so the window's grass pass and the tests share it.
//
// Index: Ground · Patches and cells · Tufts · Looking at the ground · Budgets

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Rendering.h"

namespace rl {

// --- Ground ---

// The ground the grass reads: the terrain's height field at its world corner, and where the
// scene's ground look puts rock, snow and sand, and the water's level.
struct GrassGround {
  const HeightField* field = nullptr;
  Vector3 corner{0};            // world position of the field's (0, 0) corner
  float rockSlope = 35;         // degrees where rock has taken over; grass thins out before
  float rockLine = 1e9f;        // world height above which bare rock (or dirt) lies on any slope
  float snowLine = 1e9f;        // world height where snow starts
  float sandLine = -1e9f;       // world height below which the shore is sand
  float waterLevel = -1e9f;     // world height of the water's surface
  bool onSnow = false;          // the tufts are stalks that stand up out of the snow
};
// The ground of the active terrain under the scene's render settings.
GrassGround GrassGroundOf(const Terrain& terrain, const RenderSettingsState& settings);

// Whether a tuft may stand at world (x, z): on the field, not under (or at the edge of) the
// water, not on the shore's sand, not on a slope steep enough to show rock nor above the bare
// rock's (or dirt's) line, not on snow unless
// the tufts stand in snow. With the ground's world height there.
bool GrassGrowsAt(const GrassGround& ground, float x, float z, float* height);

// --- Patches and cells ---

// Grass within `radius` of a world point (X, Z), thinning to nothing at the rim.
struct GrassPatch {
  Vector2 centre{0};
  float radius = 0;
};

struct GrassCell {
  int x = 0, z = 0;  // the cell's index: it covers [x, x + 1) · cellSize along world X (and so Z)
  bool operator==(const GrassCell&) const = default;
  bool operator<(const GrassCell& o) const { return x != o.x ? x < o.x : z < o.z; }
};

// The cells that can hold a tuft within any patch's radius, each once, in a fixed order. They
// follow the cell a patch's centre is in, not the centre itself, so a camera moving inside a
// cell keeps the same cells (and so the same tufts).
std::vector<GrassCell> GrassCellsAround(std::span<const GrassPatch> patches, float cellSize);

// --- Tufts ---

struct GrassLayout {
  float cellSize = 3;            // world units along a cell's side
  int perCell = 6;               // tufts tried in a cell (fewer stand where the ground says no)
  std::vector<float> weights;    // how often each tuft kind is picked; at least one
  float scale = 1;               // multiplies every tuft's size
  std::uint32_t seed = 0;        // the scene's, so two grounds' grass differs
};

struct GrassTuft {
  Vector3 position{0};  // world, on the ground
  float turn = 0;       // radians about +Y
  float scale = 1;      // of the tuft's mesh
  float shade = 1;      // brightness, about 1
  int kind = 0;         // index into the layout's weights
  bool operator==(const GrassTuft&) const = default;
};

// The tufts of one cell, the same for the same cell, ground and layout; only where the ground
// lets grass grow. Slow noise over the ground thins some stretches, so the grass lies in
// patches rather than as an even carpet.
void TuftsOfCell(const GrassGround& ground, const GrassLayout& layout, GrassCell cell, std::vector<GrassTuft>& out);
// Every tuft of GrassCellsAround(patches), appended to out.
void PlaceGrass(const GrassGround& ground, const GrassLayout& layout, std::span<const GrassPatch> patches,
                std::vector<GrassTuft>& out);

// How much of a tuft at world `position` is drawn: 1 well inside a patch, falling to 0 at the
// rim of the farthest-reaching one (the largest of the patches' fades).
float GrassFade(std::span<const GrassPatch> patches, Vector3 position);

// --- Looking at the ground ---

// Where a ray first meets the ground of the field, marched in steps of `step` world units and
// then narrowed down to a few centimetres; nullopt when it meets none within `reach`.
std::optional<Vector3> RayHitsGround(const GrassGround& ground, const Ray& ray, float reach, float step = 1);

// --- Budgets ---

// How much grass a quality tier draws: the patch around the camera and the patch around the
// point it looks at (0: none), the area of the patches between the two, and the tufts tried
// a cell.
struct GrassBudget {
  float cameraRadius = 0;
  float aimRadius = 0;   // the most; a narrow view at a near point needs less
  float viewArea = 0;    // square world units over the ground between the view's bottom and the aim
  int perCell = 0;
};
GrassBudget GrassBudgetOf(int tier);

}  // namespace rl
