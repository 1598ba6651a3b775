// The height field's lookups: bilinear heights between grid points and normals from them.

#include <algorithm>
#include <cmath>

#include "platform/render/Rendering.h"

namespace rl {

namespace {

// A field without a full grid (not yet generated, or cut short) reads as flat ground at 0.
bool Usable(const HeightField& field) {
  return field.resolution >= 1 && field.size > 0 &&
         field.heights.size() >= static_cast<std::size_t>(field.resolution) * static_cast<std::size_t>(field.resolution);
}

}  // namespace

float HeightField::Sample(float x, float z) const {
  if (!Usable(*this)) return 0;
  if (resolution == 1) return heights[0];
  const float last = static_cast<float>(resolution - 1);
  // A point off the field (or not a number) reads the nearest edge.
  auto grid = [&](float v) { return std::isnan(v) ? 0.0f : std::clamp(v / size, 0.0f, 1.0f) * last; };
  const float gx = grid(x), gz = grid(z);
  const int ix = std::min(static_cast<int>(gx), resolution - 2);
  const int iz = std::min(static_cast<int>(gz), resolution - 2);
  const float tx = gx - static_cast<float>(ix), tz = gz - static_cast<float>(iz);
  auto at = [&](int col, int row) { return heights[static_cast<std::size_t>(row) * resolution + col]; };
  const float front = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * tx;
  const float back = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * tx;
  return front + (back - front) * tz;
}

Vector3 HeightField::Normal(float x, float z) const {
  if (!Usable(*this) || resolution < 2) return kUp;
  // Off the field, the nearest edge's normal, as Sample reads the nearest edge's height. Then
  // one grid step either side, kept inside the field so the edges use a one-sided difference.
  x = std::isnan(x) ? 0 : std::clamp(x, 0.0f, size);
  z = std::isnan(z) ? 0 : std::clamp(z, 0.0f, size);
  const float step = size / static_cast<float>(resolution - 1);
  const float x0 = std::clamp(x - step, 0.0f, size), x1 = std::clamp(x + step, 0.0f, size);
  const float z0 = std::clamp(z - step, 0.0f, size), z1 = std::clamp(z + step, 0.0f, size);
  const float slopeX = x1 > x0 ? (Sample(x1, z) - Sample(x0, z)) / (x1 - x0) : 0;
  const float slopeZ = z1 > z0 ? (Sample(x, z1) - Sample(x, z0)) / (z1 - z0) : 0;
  return glm::normalize(Vector3(-slopeX, 1, -slopeZ));
}

}  // namespace rl
