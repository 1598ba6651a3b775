/*
 * Builds smooth solids and appends them to one shared mesh, then colours and finishes it. Each
 * Append function notes the mesh's current sizes, adds vertices and triangles in the solid's own
 * frame, and moves just its own vertices into place at the end. Lathe and loft stack rings, join
 * them, derive normals from the triangles and close the ends with flat discs, while the rounded
 * box computes its normals directly. Paint works on a range starting at a vertex number, so it has
 * to run before FinishMesh, which renumbers the vertices.
 */
#include "art/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Noise.h"

namespace art {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Grows the three vertex arrays together so they stay parallel, and returns the new vertex's
// number. The zero normal is a placeholder for SmoothNormals to fill; white stands until Paint
// overwrites it.
std::uint32_t Add(Mesh& mesh, rl::Vector3 position, rl::Vector3 normal = rl::Vector3{0}) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.colors.push_back({1, 1, 1, 1});
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void Triangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

// A quad of two rings' points: a→b around the first ring, c→d the same around the next.
void RingQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // Both triangles share the diagonal a-d. They face outward when the first ring is the lower one
  // along +Z and both run counter-clockwise seen from +Z.
  Triangle(mesh, a, b, d);
  Triangle(mesh, a, d, c);
}

// Smooth normals for the vertices from `firstVertex` on: the area-weighted normals of the
// triangles from `firstIndex` on, summed at their corners.
void SmoothNormals(Mesh& mesh, std::size_t firstVertex, std::size_t firstIndex) {
  for (std::size_t v = firstVertex; v < mesh.normals.size(); ++v) mesh.normals[v] = rl::Vector3{0};
  for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const rl::Vector3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    for (const std::uint32_t v : {a, b, c}) mesh.normals[v] += face;
  }
  for (std::size_t v = firstVertex; v < mesh.normals.size(); ++v) {
    const float length = glm::length(mesh.normals[v]);
    // The fallback catches vertices that touch only zero-area triangles, such as the inner points
    // of a loft corner with `round` 0. It also keeps Transform from normalising a zero vector.
    mesh.normals[v] = length > 1e-12f ? mesh.normals[v] / length : rl::Vector3{0, 1, 0};
  }
}

// Moves the vertices from `first` on by `place` (a rigid turn and move).
void Transform(Mesh& mesh, std::size_t first, const rl::Matrix4x4& place) {
  // The 3 × 3 part turns normals without moving them. That is right for a rigid `place`; an uneven
  // scale would tilt them off the surface.
  const glm::mat3 turn(place);
  for (std::size_t v = first; v < mesh.positions.size(); ++v) {
    mesh.positions[v] = rl::Vector3(place * rl::Vector4(mesh.positions[v], 1));
    mesh.normals[v] = glm::normalize(turn * mesh.normals[v]);
  }
}

// A flat disc closing a ring, facing +Z (`forward`) or -Z.
void Cap(Mesh& mesh, const std::vector<rl::Vector3>& ring, bool forward) {
  rl::Vector3 centre{0};
  for (const rl::Vector3& p : ring) centre += p;
  centre /= static_cast<float>(ring.size());
  const rl::Vector3 normal{0, 0, forward ? 1.0f : -1.0f};
  const std::uint32_t middle = Add(mesh, centre, normal);
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (const rl::Vector3& p : ring) Add(mesh, p, normal);
  const auto n = static_cast<std::uint32_t>(ring.size());
  for (std::uint32_t k = 0; k < n; ++k) {
    // The remainder joins the last point back to the first, closing the fan with `n` triangles.
    const std::uint32_t a = first + k, b = first + (k + 1) % n;
    if (forward) Triangle(mesh, middle, a, b);
    else Triangle(mesh, middle, b, a);
  }
}

// Joins consecutive rings (each `n` points, counter-clockwise seen from +Z, rising along +Z)
// into a smooth tube; rings are vertex ranges starting at `starts`.
void JoinRings(Mesh& mesh, const std::vector<std::uint32_t>& starts, std::uint32_t n) {
  for (std::size_t s = 0; s + 1 < starts.size(); ++s)
    for (std::uint32_t k = 0; k < n; ++k) {
      const std::uint32_t k1 = (k + 1) % n;
      RingQuad(mesh, starts[s] + k, starts[s] + k1, starts[s + 1] + k, starts[s + 1] + k1);
    }
}

}  // namespace

// --- Shapes ---

void AppendLathe(Mesh& mesh, const std::vector<LathePoint>& profile, int segments, const rl::Matrix4x4& place, float folds,
                 std::uint32_t seed) {
  // A profile or segment count too small to enclose anything leaves the mesh untouched.
  if (profile.size() < 2 || segments < 3) return;
  const std::size_t firstVertex = mesh.positions.size(), firstIndex = mesh.indices.size();
  const auto n = static_cast<std::uint32_t>(segments);
  auto ring = [&](const LathePoint& p) {
    std::vector<rl::Vector3> points;
    for (std::uint32_t k = 0; k < n; ++k) {
      const float angle = kTau * static_cast<float>(k) / static_cast<float>(n);
      float r = p.radius;
      if (folds > 0 && r > 0)
        r *= 1 + folds * (2 * SpaceNoise({2 * std::cos(angle), 2 * std::sin(angle), p.along * 25}, seed) - 1);
      points.push_back({r * std::cos(angle), r * std::sin(angle), p.along});
    }
    return points;
  };
  // A point where the profile bends sharply starts a new band of its own vertices, so the
  // normals do not smooth over the edge.
  auto sharp = [&](std::size_t i) {
    const rl::Vector2 before{profile[i].along - profile[i - 1].along, profile[i].radius - profile[i - 1].radius};
    const rl::Vector2 after{profile[i + 1].along - profile[i].along, profile[i + 1].radius - profile[i].radius};
    const float lengths = glm::length(before) * glm::length(after);
    return lengths > 0 && glm::dot(before, after) / lengths < std::cos(35.0f * std::numbers::pi_v<float> / 180);
  };
  std::vector<std::uint32_t> starts;
  auto emit = [&](const LathePoint& p) {
    starts.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
    for (const rl::Vector3& q : ring(p)) Add(mesh, q);
  };
  emit(profile.front());
  for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
    emit(profile[i]);
    // The ring just emitted ends the old band and a second copy starts the next. Four profile
    // points with one sharp bend thus make five rings: with 8 segments 40 vertices, plus 9 for
    // each end disc. Clearing `starts` keeps the finished band from being joined again.
    if (sharp(i)) {
      JoinRings(mesh, starts, n);
      starts.clear();
      emit(profile[i]);
    }
  }
  emit(profile.back());
  JoinRings(mesh, starts, n);
  SmoothNormals(mesh, firstVertex, firstIndex);
  // Calling `ring` again gives the same points, folds included, so the disc meets the wall without
  // a gap.
  if (profile.front().radius > 0) Cap(mesh, ring(profile.front()), false);
  if (profile.back().radius > 0) Cap(mesh, ring(profile.back()), true);
  Transform(mesh, firstVertex, place);
}

void AppendRoundedBox(Mesh& mesh, rl::Vector3 size, float round, int steps, const rl::Matrix4x4& place) {
  const std::size_t firstVertex = mesh.positions.size();
  const rl::Vector3 half = size / 2.0f;
  round = std::clamp(round, 0.0f, std::min({half.x, half.y, half.z}));
  // Without rounding each side needs just its two ends, so the quarter circles get no points.
  const int k = round > 0 ? std::max(1, steps) : 0;
  const rl::Vector3 inner = half - rl::Vector3(round);
  // Along one side: the flat middle's two ends and, beyond them, the quarter circle's points up
  // to its middle (the neighbouring face draws the other half), spaced by equal angles.
  auto coordinates = [&](float h) {
    const float flat = h - round;
    std::vector<float> values;
    for (int j = k; j >= 1; --j) values.push_back(-flat - round * std::tan(0.25f * std::numbers::pi_v<float> * j / k));
    values.push_back(-flat);
    values.push_back(flat);
    for (int j = 1; j <= k; ++j) values.push_back(flat + round * std::tan(0.25f * std::numbers::pi_v<float> * j / k));
    return values;
  };
  // Each face with two axes across it whose cross product is its outward axis.
  struct Face {
    int normal, u, v;
    float sign;
  };
  // As an example, {0, 2, 1, -1} is the -X face: Z × Y points along -X. This order is what makes
  // the triangles below face outward.
  const Face faces[] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
  for (const Face& face : faces) {
    const std::vector<float> us = coordinates(half[face.u]), vs = coordinates(half[face.v]);
    const auto start = static_cast<std::uint32_t>(mesh.positions.size());
    for (const float v : vs)
      for (const float u : us) {
        rl::Vector3 s{0};
        s[face.normal] = face.sign * half[face.normal];
        s[face.u] = u;
        s[face.v] = v;
        // The nearest point of the box shrunk by `round`. Going `round` outward from it gives flat
        // faces, quarter-circle edges and ball-shaped corners by one rule. Neighbouring faces
        // reach the same point and normal where they meet, so their separate vertices show no
        // seam.
        const rl::Vector3 core = glm::clamp(s, -inner, inner);
        const rl::Vector3 out = s - core;
        const float length = glm::length(out);
        rl::Vector3 normal{0};
        normal[face.normal] = face.sign;
        // With no rounding the offset is zero and has no direction, so the face's own axis is
        // used.
        if (length > 1e-9f) normal = out / length;
        Add(mesh, core + normal * round, normal);
      }
    const auto width = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
      for (std::uint32_t i = 0; i + 1 < width; ++i) {
        const std::uint32_t a = start + j * width + i;
        Triangle(mesh, a, a + 1, a + width + 1);
        Triangle(mesh, a, a + width + 1, a + width);
      }
  }
  Transform(mesh, firstVertex, place);
}

void AppendLoft(Mesh& mesh, const std::vector<LoftStation>& stations, float round, int steps, float step,
                const rl::Matrix4x4& place) {
  if (stations.size() < 2) return;
  const std::size_t firstVertex = mesh.positions.size(), firstIndex = mesh.indices.size();
  std::vector<LoftStation> fine{stations.front()};
  for (std::size_t s = 1; s < stations.size(); ++s) {
    const LoftStation &a = stations[s - 1], &b = stations[s];
    // From 0 to 0.25 with step 0.1 makes 3 parts. A step of 0 or less adds no stations between.
    const int parts = step > 0 ? std::max(1, static_cast<int>(std::ceil((b.along - a.along) / step))) : 1;
    // Starts at 1 because the span's first station is already in `fine`; the last part has t = 1
    // and lands on the given station.
    for (int p = 1; p <= parts; ++p) {
      const float t = static_cast<float>(p) / static_cast<float>(parts);
      fine.push_back({glm::mix(a.along, b.along, t), glm::mix(a.bottom, b.bottom, t), glm::mix(a.top, b.top, t),
                      glm::mix(a.width, b.width, t)});
    }
  }
  const int k = std::max(1, steps);
  // Gives 4(k + 1) points for any station, as JoinRings needs. Each corner is a quarter arc around
  // its own centre, and the gaps between arcs form the straight sides. For width 4, height 2 and
  // round 0.5 the radius is 0.5, and the arc centres lie 1.5 to each side and 0.5 above or below
  // the middle.
  auto ring = [&](const LoftStation& s) {
    const float a = s.width / 2, b = (s.top - s.bottom) / 2, middle = (s.top + s.bottom) / 2;
    const float c = std::clamp(round, 0.0f, 1.0f) * std::min(a, b);
    std::vector<rl::Vector3> points;
    const rl::Vector2 corners[] = {{a - c, b - c}, {-(a - c), b - c}, {-(a - c), -(b - c)}, {a - c, -(b - c)}};
    for (int q = 0; q < 4; ++q)
      for (int j = 0; j <= k; ++j) {
        const float angle = 0.25f * kTau * (static_cast<float>(q) + static_cast<float>(j) / static_cast<float>(k));
        points.push_back({corners[q].x + c * std::cos(angle), middle + corners[q].y + c * std::sin(angle), s.along});
      }
    return points;
  };
  std::vector<std::uint32_t> starts;
  std::uint32_t n = 0;
  for (const LoftStation& s : fine) {
    starts.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
    const std::vector<rl::Vector3> points = ring(s);
    n = static_cast<std::uint32_t>(points.size());
    for (const rl::Vector3& p : points) Add(mesh, p);
  }
  JoinRings(mesh, starts, n);
  SmoothNormals(mesh, firstVertex, firstIndex);
  Cap(mesh, ring(fine.front()), false);
  Cap(mesh, ring(fine.back()), true);
  Transform(mesh, firstVertex, place);
}

// --- Colour ---

void Paint(Mesh& mesh, std::size_t first, const Finish& finish, std::uint32_t seed) {
  for (std::size_t v = first; v < mesh.positions.size(); ++v) {
    const rl::Vector3 p = mesh.positions[v];
    float shade = 1;
    if (finish.grain > 0) {
      // Bands across the length, bent by a slow noise so they wander like growth rings cut at a slant.
      const float bend = SpaceOctaves(p * rl::Vector3(30, 30, 4), 3, 0.5f, seed);
      const float band = 0.5f + 0.5f * std::sin(kTau * (p.z * 12 + 3.0f * bend));
      // The fourth power narrows the dark bands: halfway up the wave, 0.5 becomes 0.0625. At grain
      // 1 the darkest point keeps 0.6 of the colour.
      shade *= 1 - finish.grain * 0.4f * band * band * band * band;
    }
    // Noise of 0.25 at variation 0.2 gives a factor of 0.9. Values above 1 are possible, hence the
    // clamping below, which leaves alpha unshaded.
    if (finish.variation > 0) shade *= 1 + finish.variation * (2 * SpaceOctaves(p * 40.0f, 2, 0.5f, seed + 1) - 1);
    mesh.colors[v] = {std::clamp(finish.color.r * shade, 0.0f, 1.0f), std::clamp(finish.color.g * shade, 0.0f, 1.0f),
                      std::clamp(finish.color.b * shade, 0.0f, 1.0f), finish.color.a};
  }
}

// --- Finishing ---

void FinishMesh(Mesh& mesh) {
  if (mesh.positions.empty()) return;
  const std::size_t vertexCount = mesh.positions.size();
  meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), vertexCount);
  std::vector<unsigned int> remap(vertexCount);
  // Counts the vertices that triangles use. They are moved to the front, and the resizes below cut
  // off the rest so they cannot stretch the bounds.
  const std::size_t used =
      meshopt_optimizeVertexFetchRemap(remap.data(), mesh.indices.data(), mesh.indices.size(), vertexCount);
  meshopt_remapIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
  meshopt_remapVertexBuffer(mesh.positions.data(), mesh.positions.data(), vertexCount, sizeof(rl::Vector3), remap.data());
  meshopt_remapVertexBuffer(mesh.normals.data(), mesh.normals.data(), vertexCount, sizeof(rl::Vector3), remap.data());
  meshopt_remapVertexBuffer(mesh.colors.data(), mesh.colors.data(), vertexCount, sizeof(rl::Vector4), remap.data());
  mesh.positions.resize(used);
  mesh.normals.resize(used);
  mesh.colors.resize(used);
  mesh.low = mesh.high = mesh.positions.front();
  for (const rl::Vector3& p : mesh.positions) {
    mesh.low = glm::min(mesh.low, p);
    mesh.high = glm::max(mesh.high, p);
  }
}

rl::Matrix4x4 Place(rl::Vector3 at, rl::Vector3 turnDegrees) {
  // Applies the turn first, then the move: the part's own origin lands exactly on `at`, whatever
  // the turn.
  return glm::translate(rl::Matrix4x4(1), at) * glm::mat4_cast(rl::Euler(turnDegrees));
}

}  // namespace art
