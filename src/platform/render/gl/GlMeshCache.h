#pragma once
// Meshes on the GPU: each Mesh is uploaded once, the first time it is drawn, and its buffers
// are freed once the last MeshRef to it has gone.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlApi.h"

namespace rl::gl {

// Which way a mesh's triangles wind relative to its normals, found from its own data at upload.
enum class Winding {
  AlongNormals,    // (b - a) × (c - a) points the way the vertex normals point
  AgainstNormals,  // it points the other way
  Mixed,           // both kinds: drawn from both sides, so no triangle goes missing
};

// A run of a big mesh's triangles that lie close together, so that the renderer can skip the
// runs outside the view (most of the terrain is behind or beside the camera).
struct MeshChunk {
  GLsizei firstIndex = 0, indexCount = 0;
  Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};

// One uploaded mesh: a vertex array whose attributes 0–2 are the mesh's own (position, normal,
// colour); the renderer points the per-instance attributes at its instance buffer per batch.
struct GpuMesh {
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;    // always indexed: a mesh without indices gets 0, 1, 2, …
  Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // from the vertices themselves
  Winding winding = Winding::AlongNormals;
  std::vector<MeshChunk> chunks;  // empty for small meshes, drawn whole; else they cover every index
};

// Meshes of more triangles than this are split into chunks of about this many.
inline constexpr std::size_t kChunkTriangles = 512;

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Lookup
  // The uploaded copy of `mesh` (uploading it now when new); nullptr for an empty mesh or one
  // whose indices point past its vertices (logged once, naming the mesh).
  const GpuMesh* Get(const MeshRef& mesh);

  // Housekeeping
  void ReleaseUnused();  // frees the buffers of meshes that no longer exist
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> source;  // expired once the mesh is gone (its address may be reused)
    GpuMesh gpu;
    bool drawable = false;
  };
  static bool Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace rl::gl
