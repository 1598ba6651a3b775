#pragma once
// Meshes: triangles with a position, a normal and a colour per vertex, kept on the CPU and
// uploaded by the renderer. The primitives are flat-shaded (each face has its own vertices and
// normal), which is the game's low-poly look.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace rl {

struct Vertex {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 1, 0};
  Color color{1, 1, 1, 1};
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
  Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  void ComputeBounds();
};
using MeshRef = std::shared_ptr<const Mesh>;

// Unit primitives, centred on the origin, white (a renderer's colour tints them).
namespace Primitives {
MeshRef Box();                          // 1 × 1 × 1
MeshRef Sphere(int segments = 12);      // diameter 1; a low-poly ball
MeshRef Capsule(int segments = 10);     // diameter 1, height 2, along Y
MeshRef Cylinder(int segments = 12);    // diameter 1, height 2, along Y
MeshRef Cone(int segments = 12);        // base diameter 1 at y = 0, apex at y = 1
MeshRef Plane(int subdivisions = 1);    // 10 × 10 in X and Z, facing up
}  // namespace Primitives

}  // namespace rl
