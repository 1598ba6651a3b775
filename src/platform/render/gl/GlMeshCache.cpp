/*
 * Turns a mesh's vertices and indices into GPU buffers on first request and hands the same copy
 * back until the mesh is gone. Get looks the mesh up by address and, for a new entry, runs Upload,
 * which checks the data, finds the winding, reorders big meshes into chunks and only then creates
 * GL objects. The map's entries hold weak references, so the cache keeps no mesh alive.
 * ReleaseUnused and the destructor delete GL objects, so they need the GL context current, just as
 * Get does.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"

namespace rl::gl {
namespace {

// Each triangle votes by the sign of its face direction against the sum of its corner normals. One
// vote each way is enough for Mixed, and no votes at all gives AlongNormals. Indices are not
// checked here, so Upload must do that first.
Winding WindingOf(const Mesh& mesh, const std::vector<std::uint32_t>& indices) {
  std::size_t along = 0, against = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex &a = mesh.vertices[indices[i]], &b = mesh.vertices[indices[i + 1]], &c = mesh.vertices[indices[i + 2]];
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    const float side = glm::dot(face, a.normal + b.normal + c.normal);
    if (side > 0) ++along;
    else if (side < 0) ++against;  // degenerate triangles and zero normals count for neither
  }
  if (along > 0 && against > 0) return Winding::Mixed;
  return against > 0 ? Winding::AgainstNormals : Winding::AlongNormals;
}

// Sorts a big mesh's triangles into a grid of cells over its ground plan (X and Z) and makes
// one chunk per non-empty cell; `indices` is reordered cell by cell, rows along +X.
std::vector<MeshChunk> SplitIntoChunks(const Mesh& mesh, std::vector<std::uint32_t>& indices, Vector3 low, Vector3 high) {
  const std::size_t triangles = indices.size() / 3;
  if (triangles <= kChunkTriangles) return {};
  // The grid side grows with the square root of the chunks wanted: 32768 triangles / 512 = 64, so
  // 8 by 8 cells. The cap of 16 means that beyond 131072 triangles the chunks grow larger instead
  // of more numerous.
  const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triangles) / kChunkTriangles))), 1, 16);
  // A mesh with no extent along X or Z would otherwise divide by zero below.
  const Vector3 size = glm::max(high - low, Vector3(1e-6f));
  std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(side * side));
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vector3 centre = (mesh.vertices[indices[3 * t]].position + mesh.vertices[indices[3 * t + 1]].position +
                            mesh.vertices[indices[3 * t + 2]].position) / 3.0f;
    // A centre on the far edge works out to `side`, one past the last cell, hence the clamp.
    const int x = std::clamp(static_cast<int>((centre.x - low.x) / size.x * side), 0, side - 1);
    const int z = std::clamp(static_cast<int>((centre.z - low.z) / size.z * side), 0, side - 1);
    auto& cell = cells[static_cast<std::size_t>(z * side + x)];
    cell.insert(cell.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
  }
  std::vector<MeshChunk> chunks;
  indices.clear();
  for (const auto& cell : cells) {
    if (cell.empty()) continue;
    MeshChunk chunk;
    chunk.firstIndex = static_cast<GLsizei>(indices.size());
    chunk.indexCount = static_cast<GLsizei>(cell.size());
    // Starting from a real vertex keeps the origin out of the box. Triangles are sorted by centre
    // but bounded by their corners, so neighbouring boxes may overlap.
    chunk.boundsMin = chunk.boundsMax = mesh.vertices[cell.front()].position;
    for (std::uint32_t index : cell) {
      chunk.boundsMin = glm::min(chunk.boundsMin, mesh.vertices[index].position);
      chunk.boundsMax = glm::max(chunk.boundsMax, mesh.vertices[index].position);
    }
    indices.insert(indices.end(), cell.begin(), cell.end());
    chunks.push_back(chunk);
  }
  return chunks;
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.gpu);
}

const GpuMesh* MeshCache::Get(const MeshRef& mesh) {
  if (!mesh) return nullptr;
  Entry& entry = entries_[mesh.get()];
  // A default entry's empty weak pointer also counts as expired. A failed upload still records its
  // source, so it is neither retried nor logged again while that mesh lives.
  if (entry.source.expired()) {  // new, or an old mesh's address taken by this one
    Free(entry.gpu);
    entry.source = mesh;
    entry.drawable = Upload(*mesh, entry.gpu);
  }
  return entry.drawable ? &entry.gpu : nullptr;
}

void MeshCache::ReleaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

bool MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const std::string name = mesh.name.empty() ? std::string("(unnamed)") : mesh.name;
  if (mesh.vertices.empty() || (mesh.indices.empty() && mesh.vertices.size() < 3)) return false;
  if (mesh.indices.size() % 3 != 0) {
    Log("Renderer: mesh '" + name + "' has " + std::to_string(mesh.indices.size()) +
        " indices, not a whole number of triangles; it is not drawn");
    return false;
  }
  // This must come before the winding and chunk steps, which read vertices through these indices.
  for (std::uint32_t index : mesh.indices)
    if (index >= mesh.vertices.size()) {
      Log("Renderer: mesh '" + name + "' has index " + std::to_string(index) + " past its " +
          std::to_string(mesh.vertices.size()) + " vertices; it is not drawn");
      return false;
    }

  gpu.boundsMin = gpu.boundsMax = mesh.vertices.front().position;
  for (const Vertex& v : mesh.vertices) {
    gpu.boundsMin = glm::min(gpu.boundsMin, v.position);
    gpu.boundsMax = glm::max(gpu.boundsMax, v.position);
  }
  // A copy, because splitting reorders the indices and the mesh is const.
  std::vector<std::uint32_t> indices = mesh.indices;
  // Leftover vertices are dropped: 7 vertices give indices 0 to 5.
  if (indices.empty())
    for (std::uint32_t i = 0; i + 2 < mesh.vertices.size(); i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
  gpu.winding = WindingOf(mesh, indices);
  gpu.chunks = SplitIntoChunks(mesh, indices, gpu.boundsMin, gpu.boundsMax);
  gpu.indexCount = static_cast<GLsizei>(indices.size());

  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  static_assert(sizeof(Vertex) == 10 * sizeof(float), "Vertex is uploaded as ten packed floats");
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. Offsets are 0,
  // 12 and 24 bytes in a 40-byte vertex.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glGenBuffers(1, &gpu.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);  // recorded in the vertex array
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // The vertex array is unbound first so that later index buffer bindings cannot change it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void MeshCache::Free(GpuMesh& gpu) {
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
  // Zeroed handles make a second Free harmless.
  gpu = GpuMesh{};
}

}  // namespace rl::gl
