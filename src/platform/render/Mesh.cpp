#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>

namespace rl {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3(0, 0, 0);
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

namespace Primitives {
namespace {

// Adds one flat face (a convex, planar polygon) with its own vertices. Our world is
// left-handed (Y up, X right, Z forward), so a face that looks counter-clockwise from outside
// has cross(c - a, b - a) pointing out; `outward` is any direction on the outer side of the
// face, and the corners are reordered to match it.
void AddFace(Mesh& mesh, std::vector<Vector3> corners, Vector3 outward) {
  // A profile point on the axis collapses a quad to a triangle.
  std::vector<Vector3> unique;
  for (const Vector3& corner : corners)
    if (unique.empty() || glm::distance(unique.back(), corner) > 1e-6f) unique.push_back(corner);
  if (unique.size() > 1 && glm::distance(unique.front(), unique.back()) <= 1e-6f) unique.pop_back();
  if (unique.size() < 3) return;

  Vector3 normal = glm::cross(unique[2] - unique[0], unique[1] - unique[0]);
  if (glm::length(normal) < 1e-12f) return;
  normal = glm::normalize(normal);
  if (glm::dot(normal, outward) < 0) {
    std::reverse(unique.begin(), unique.end());
    normal = -normal;
  }
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vector3& corner : unique) mesh.vertices.push_back({corner, normal, kWhite});
  for (std::uint32_t i = 1; i + 1 < unique.size(); ++i)
    mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
}

// A surface of revolution about Y through `profile` (radius, height) points, top to bottom.
// Points with radius 0 close the shape on the axis; every profile shape here is convex, so
// the face's centre minus `inside` points out of it.
MeshRef Lathe(std::string name, const std::vector<Vector2>& profile, int segments, Vector3 inside) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  auto at = [&](Vector2 point, int segment) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment % segments) / static_cast<float>(segments);
    return Vector3(point.x * std::cos(angle), point.y, point.x * std::sin(angle));
  };
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring)
    for (int s = 0; s < segments; ++s) {
      const std::vector<Vector3> corners{at(profile[ring], s), at(profile[ring + 1], s), at(profile[ring + 1], s + 1),
                                         at(profile[ring], s + 1)};
      Vector3 centre{0, 0, 0};
      for (const Vector3& c : corners) centre += c / 4.0f;
      AddFace(*mesh, corners, centre - inside);
    }
  mesh->ComputeBounds();
  return mesh;
}

// Each primitive and size is built once and shared by every renderer that draws it.
MeshRef Cached(std::map<int, MeshRef>& cache, int key, const std::function<MeshRef()>& build) {
  static std::mutex guard;
  std::lock_guard lock(guard);
  MeshRef& slot = cache[key];
  if (!slot) slot = build();
  return slot;
}

constexpr int kMostSegments = 128;  // beyond this a "low-poly" ball is only a memory cost

// Latitude points of a ball of radius 0.5 centred at `centreY`, from polar angle `from` to `to`.
void AddArc(std::vector<Vector2>& profile, float centreY, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float polar = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    profile.push_back({0.5f * std::sin(polar), centreY + 0.5f * std::cos(polar)});
  }
}

}  // namespace

MeshRef Box() {
  static const MeshRef box = [] {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
      for (const float side : {-1.0f, 1.0f}) {
        const Vector3 n = axes[axis] * side;
        const Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
        const Vector3 c = n * 0.5f;
        AddFace(*mesh, {c - u - v, c + u - v, c + u + v, c - u + v}, n);
      }
    mesh->ComputeBounds();
    return MeshRef(mesh);
  }();
  return box;
}

MeshRef Sphere(int segments) {
  static std::map<int, MeshRef> cache;
  segments = std::clamp(segments, 4, kMostSegments);
  return Cached(cache, segments, [segments] {
    std::vector<Vector2> profile;
    AddArc(profile, 0, 0, std::numbers::pi_v<float>, std::max(2, segments / 2));
    return Lathe("Sphere" + std::to_string(segments), profile, segments, {0, 0, 0});
  });
}

MeshRef Capsule(int segments) {
  static std::map<int, MeshRef> cache;
  segments = std::clamp(segments, 4, kMostSegments);
  return Cached(cache, segments, [segments] {
    const float half = std::numbers::pi_v<float> / 2;
    const int steps = std::max(1, segments / 4);  // rings in each hemisphere
    std::vector<Vector2> profile;
    AddArc(profile, 0.5f, 0, half, steps);
    AddArc(profile, -0.5f, half, 2 * half, steps);
    return Lathe("Capsule" + std::to_string(segments), profile, segments, {0, 0, 0});
  });
}

MeshRef Cylinder(int segments) {
  static std::map<int, MeshRef> cache;
  segments = std::clamp(segments, 3, kMostSegments);
  return Cached(cache, segments, [segments] {
    return Lathe("Cylinder" + std::to_string(segments), {{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, segments, {0, 0, 0});
  });
}

MeshRef Cone(int segments) {
  static std::map<int, MeshRef> cache;
  segments = std::clamp(segments, 3, kMostSegments);
  return Cached(cache, segments, [segments] {
    return Lathe("Cone" + std::to_string(segments), {{0, 1}, {0.5f, 0}, {0, 0}}, segments, {0, 0.3f, 0});
  });
}

MeshRef Plane(int subdivisions) {
  static std::map<int, MeshRef> cache;
  subdivisions = std::clamp(subdivisions, 1, kMostSegments);
  return Cached(cache, subdivisions, [subdivisions] {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane" + std::to_string(subdivisions);
    const float cell = 10.0f / static_cast<float>(subdivisions);
    for (int z = 0; z < subdivisions; ++z)
      for (int x = 0; x < subdivisions; ++x) {
        const float x0 = -5 + cell * static_cast<float>(x), z0 = -5 + cell * static_cast<float>(z);
        AddFace(*mesh, {{x0, 0, z0}, {x0 + cell, 0, z0}, {x0 + cell, 0, z0 + cell}, {x0, 0, z0 + cell}}, kUp);
      }
    mesh->ComputeBounds();
    return MeshRef(mesh);
  });
}

}  // namespace Primitives
}  // namespace rl
