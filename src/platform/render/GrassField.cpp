#include "platform/render/GrassField.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// A hash of a cell, a tuft in it, what is asked of it and the seed, as a number in [0, 1).
float Unit(int x, int z, int item, std::uint32_t seed) {
  std::uint32_t h = MixBits(static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ seed);
  h = MixBits(h ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u);
  h = MixBits(h ^ static_cast<std::uint32_t>(item) * 0xC2B2AE3Du);
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// Value noise over the ground, lattice `cells` world units apart, in [0, 1].
float SlowNoise(float x, float z, float cells, std::uint32_t seed) {
  const float gx = x / cells, gz = z / cells;
  const float fx = std::floor(gx), fz = std::floor(gz);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  const float tx = smooth(gx - fx), tz = smooth(gz - fz);
  const float a = Unit(ix, iz, -1, seed), b = Unit(ix + 1, iz, -1, seed);
  const float c = Unit(ix, iz + 1, -1, seed), d = Unit(ix + 1, iz + 1, -1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace

// --- Ground ---

GrassGround GrassGroundOf(const Terrain& terrain, const RenderSettingsState& settings) {
  GrassGround ground;
  ground.field = &terrain.field;
  ground.corner = terrain.transform().position();
  ground.rockSlope = settings.ground.rockSlope;
  ground.rockLine = std::min(settings.ground.rockLine, settings.ground.dirtLine);
  ground.snowLine = settings.ground.snowLine;
  ground.sandLine = settings.ground.sandLine;
  ground.waterLevel = settings.grass.waterLevel;
  ground.onSnow = settings.grass.onSnow;
  return ground;
}

bool GrassGrowsAt(const GrassGround& ground, float x, float z, float* height) {
  if (!ground.field || ground.field->resolution < 2) return false;
  const float localX = x - ground.corner.x, localZ = z - ground.corner.z;
  if (!(localX >= 0 && localZ >= 0 && localX <= ground.field->size && localZ <= ground.field->size)) return false;
  const float y = ground.field->Sample(localX, localZ) + ground.corner.y;
  // A hand's breadth of dry shore above the water, so no tuft stands in the wet edge.
  if (y < ground.waterLevel + 0.25f || y < ground.sandLine) return false;
  if (!ground.onSnow && y >= ground.snowLine) return false;
  if (y >= ground.rockLine) return false;
  // The grass gives out a little before the slope where the rock shows through.
  const float steepest = std::cos(glm::radians(std::clamp(ground.rockSlope * 0.85f, 0.0f, 90.0f)));
  if (ground.field->Normal(localX, localZ).y < steepest) return false;
  if (height) *height = y;
  return true;
}

// --- Patches and cells ---

std::vector<GrassCell> GrassCellsAround(std::span<const GrassPatch> patches, float cellSize) {
  std::vector<GrassCell> cells;
  if (!(cellSize > 0)) return cells;
  for (const GrassPatch& patch : patches) {
    if (!(patch.radius > 0) || !std::isfinite(patch.centre.x) || !std::isfinite(patch.centre.y)) continue;
    const int homeX = static_cast<int>(std::floor(patch.centre.x / cellSize));
    const int homeZ = static_cast<int>(std::floor(patch.centre.y / cellSize));
    // A tuft within the radius of the centre lies within radius + half a cell's diagonal of the
    // home cell's middle, and its own cell's middle another half diagonal on.
    const float reach = patch.radius / cellSize + 1.5f;
    const int span = static_cast<int>(std::ceil(reach));
    for (int dz = -span; dz <= span; ++dz)
      for (int dx = -span; dx <= span; ++dx)
        if (static_cast<float>(dx * dx + dz * dz) <= reach * reach) cells.push_back({homeX + dx, homeZ + dz});
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

// --- Tufts ---

void TuftsOfCell(const GrassGround& ground, const GrassLayout& layout, GrassCell cell, std::vector<GrassTuft>& out) {
  if (layout.weights.empty()) return;
  float total = 0;
  for (float w : layout.weights) total += std::max(0.0f, w);
  if (!(total > 0)) return;
  for (int i = 0; i < layout.perCell; ++i) {
    const int item = i * 8;
    const float x = (static_cast<float>(cell.x) + Unit(cell.x, cell.z, item, layout.seed)) * layout.cellSize;
    const float z = (static_cast<float>(cell.z) + Unit(cell.x, cell.z, item + 1, layout.seed)) * layout.cellSize;
    // Thinner where the slow noise is low: clearings and thick stretches.
    if (Unit(cell.x, cell.z, item + 2, layout.seed) > 0.2f + 0.95f * SlowNoise(x, z, 14, layout.seed)) continue;
    float y = 0;
    if (!GrassGrowsAt(ground, x, z, &y)) continue;
    GrassTuft tuft;
    tuft.position = {x, y - 0.02f, z};  // the roots a little into the ground, so none floats on a bump
    tuft.turn = 6.2831853f * Unit(cell.x, cell.z, item + 3, layout.seed);
    tuft.scale = layout.scale * (0.7f + 0.6f * Unit(cell.x, cell.z, item + 4, layout.seed));
    tuft.shade = 0.85f + 0.3f * Unit(cell.x, cell.z, item + 5, layout.seed);
    float pick = Unit(cell.x, cell.z, item + 6, layout.seed) * total;
    tuft.kind = static_cast<int>(layout.weights.size()) - 1;
    for (std::size_t k = 0; k < layout.weights.size(); ++k) {
      pick -= std::max(0.0f, layout.weights[k]);
      if (pick < 0) {
        tuft.kind = static_cast<int>(k);
        break;
      }
    }
    out.push_back(tuft);
  }
}

void PlaceGrass(const GrassGround& ground, const GrassLayout& layout, std::span<const GrassPatch> patches,
                std::vector<GrassTuft>& out) {
  for (const GrassCell& cell : GrassCellsAround(patches, layout.cellSize)) TuftsOfCell(ground, layout, cell, out);
}

float GrassFade(std::span<const GrassPatch> patches, Vector3 position) {
  float fade = 0;
  for (const GrassPatch& patch : patches) {
    if (!(patch.radius > 0)) continue;
    const float d = glm::length(Vector2(position.x, position.z) - patch.centre) / patch.radius;
    // Full out to 65% of the radius, then shrinking smoothly to nothing at the rim.
    const float t = std::clamp((1 - d) / 0.35f, 0.0f, 1.0f);
    fade = std::max(fade, t * t * (3 - 2 * t));
  }
  return fade;
}

// --- Looking at the ground ---

std::optional<Vector3> RayHitsGround(const GrassGround& ground, const Ray& ray, float reach, float step) {
  if (!ground.field || ground.field->resolution < 2 || !(step > 0)) return std::nullopt;
  auto above = [&](float t) {
    const Vector3 p = ray.origin + ray.direction * t;
    return p.y - (ground.field->Sample(p.x - ground.corner.x, p.z - ground.corner.z) + ground.corner.y);
  };
  float before = 0;
  if (above(0) < 0) return std::nullopt;  // under the ground already
  for (float t = step; t <= reach + step * 0.5f; t += step) {
    if (above(t) >= 0) {
      before = t;
      continue;
    }
    float low = before, high = t;
    while (high - low > 0.02f) {
      const float middle = 0.5f * (low + high);
      (above(middle) >= 0 ? low : high) = middle;
    }
    return ray.origin + ray.direction * high;
  }
  return std::nullopt;
}

// --- Budgets ---

GrassBudget GrassBudgetOf(int tier) {
  switch (std::clamp(tier, 1, 3)) {
    case 1: return {0, 8, 0, 4};  // only where the scope looks
    case 2: return {18, 14, 900, 4};
    default: return {26, 22, 2000, 7};
  }
}

}  // namespace rl
