#include "art/Rock.h"

#include <meshoptimizer.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>

#include "art/Noise.h"

namespace art {

// --- Recipe ---

RockRecipe ParseRockRecipe(const rl::data::Value& top) {
  top.OnlyKeys({"subdivisions", "radius", "squash", "seed", "displacement", "color", "shade"});
  RockRecipe recipe;
  recipe.subdivisions = top["subdivisions"].Int(0, 6);
  recipe.radius = top["radius"].Float(0.01f, 100);
  recipe.squash = top["squash"].Float(0.1f, 1);
  recipe.seed = static_cast<std::uint32_t>(top["seed"].Int(0, 1 << 30));
  const rl::data::Value displacement = top["displacement"];
  displacement.OnlyKeys({"amplitude", "frequency", "octaves", "persistence"});
  recipe.amplitude = displacement["amplitude"].Float(0, 0.9f);
  recipe.frequency = displacement["frequency"].Float(0.1f, 16);
  recipe.octaves = displacement["octaves"].Int(1, 8);
  recipe.persistence = displacement["persistence"].Float(0, 1);
  recipe.color = top["color"].ColorValue();
  recipe.shade = top["shade"].Float(0, 1);
  recipe.canonical = top.json().dump();
  return recipe;
}

std::optional<RockRecipe> ReadRockRecipe(const std::string& file, std::string* error) {
  return rl::data::ReadFile(file, ParseRockRecipe, error);
}

// --- Mesh ---

namespace {

// The unit icosphere: the icosahedron's faces split n times, each new point pushed out to the
// ball; an edge's midpoint is made once and shared by both faces.
void Icosphere(int subdivisions, std::vector<rl::Vector3>& points, std::vector<std::uint32_t>& indices) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
            {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (rl::Vector3& p : points) p = glm::normalize(p);
  indices = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
             3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
    auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
      const auto key = std::minmax(a, b);
      const auto found = midpoints.find(key);
      if (found != midpoints.end()) return found->second;
      points.push_back(glm::normalize(points[a] + points[b]));
      const auto index = static_cast<std::uint32_t>(points.size() - 1);
      midpoints.emplace(key, index);
      return index;
    };
    std::vector<std::uint32_t> finer;
    finer.reserve(indices.size() * 4);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
      const std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    indices = std::move(finer);
  }
}

}  // namespace

Mesh GenerateRock(const RockRecipe& recipe) {
  std::vector<rl::Vector3> unit;
  Mesh mesh;
  Icosphere(recipe.subdivisions, unit, mesh.indices);

  // Each point of the ball pushed in or out along its direction by the noise there; the
  // noise's value also darkens the hollows.
  std::vector<float> heights(unit.size());
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const float n = SpaceOctaves(unit[i] * recipe.frequency + 17.0f, recipe.octaves, recipe.persistence, recipe.seed);
    heights[i] = n;
    const float r = recipe.radius * (1 + recipe.amplitude * (2 * n - 1));
    mesh.positions.push_back({unit[i].x * r, unit[i].y * r * recipe.squash, unit[i].z * r});
    const float dark = 1 - recipe.shade * (1 - n);
    mesh.colors.push_back({recipe.color.r * dark, recipe.color.g * dark, recipe.color.b * dark, recipe.color.a});
  }

  // Smooth normals: the faces' area-weighted normals summed at their corners.
  mesh.normals.assign(unit.size(), rl::Vector3{0});
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const rl::Vector3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    for (const std::uint32_t v : {a, b, c}) mesh.normals[v] += face;
  }
  for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
    const float length = glm::length(mesh.normals[i]);
    mesh.normals[i] = length > 0 ? mesh.normals[i] / length : glm::normalize(unit[i]);
  }

  // Triangles in the order the vertex cache likes, then vertices in the order they are first used.
  const std::size_t vertexCount = mesh.positions.size();
  meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), vertexCount);
  std::vector<unsigned int> remap(vertexCount);
  meshopt_optimizeVertexFetchRemap(remap.data(), mesh.indices.data(), mesh.indices.size(), vertexCount);
  meshopt_remapIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
  meshopt_remapVertexBuffer(mesh.positions.data(), mesh.positions.data(), vertexCount, sizeof(rl::Vector3), remap.data());
  meshopt_remapVertexBuffer(mesh.normals.data(), mesh.normals.data(), vertexCount, sizeof(rl::Vector3), remap.data());
  meshopt_remapVertexBuffer(mesh.colors.data(), mesh.colors.data(), vertexCount, sizeof(rl::Vector4), remap.data());

  mesh.low = mesh.high = mesh.positions.front();
  for (const rl::Vector3& p : mesh.positions) {
    mesh.low = glm::min(mesh.low, p);
    mesh.high = glm::max(mesh.high, p);
  }
  return mesh;
}

// --- glTF binary ---

namespace {

// Appends data to the buffer as a new view (4-byte aligned) and returns the view's index.
int AddView(tinygltf::Model& model, const void* data, std::size_t size, int target) {
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  while (buffer.size() % 4) buffer.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = size;
  view.target = target;
  const auto* bytes = static_cast<const unsigned char*>(data);
  buffer.insert(buffer.end(), bytes, bytes + size);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = count;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeGlb(const Mesh& mesh, const std::string& generator) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = generator;
  model.buffers.resize(1);

  const std::size_t n = mesh.positions.size();
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  const int positions = AddAccessor(model, AddView(model, mesh.positions.data(), n * sizeof(rl::Vector3), TINYGLTF_TARGET_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
  model.accessors[positions].minValues = {mesh.low.x, mesh.low.y, mesh.low.z};
  model.accessors[positions].maxValues = {mesh.high.x, mesh.high.y, mesh.high.z};
  primitive.attributes["POSITION"] = positions;
  primitive.attributes["NORMAL"] = AddAccessor(model, AddView(model, mesh.normals.data(), n * sizeof(rl::Vector3), TINYGLTF_TARGET_ARRAY_BUFFER),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
  primitive.attributes["COLOR_0"] = AddAccessor(model, AddView(model, mesh.colors.data(), n * sizeof(rl::Vector4), TINYGLTF_TARGET_ARRAY_BUFFER),
                                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
  // 16-bit indices while every vertex fits; a file half the size for the common rock.
  if (n <= 65535) {
    std::vector<std::uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.end());
    primitive.indices = AddAccessor(model, AddView(model, shortIndices.data(), shortIndices.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, shortIndices.size());
  } else {
    primitive.indices = AddAccessor(model, AddView(model, mesh.indices.data(), mesh.indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, mesh.indices.size());
  }

  tinygltf::Material material;
  material.name = "rock";
  material.pbrMetallicRoughness.metallicFactor = 0;
  material.pbrMetallicRoughness.roughnessFactor = 1;
  model.materials.push_back(material);
  primitive.material = 0;

  tinygltf::Mesh gltfMesh;
  gltfMesh.name = "rock";
  gltfMesh.primitives.push_back(primitive);
  model.meshes.push_back(gltfMesh);
  tinygltf::Node node;
  node.mesh = 0;
  model.nodes.push_back(node);
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  writer.WriteGltfSceneToStream(&model, out, /*prettyPrint=*/false, /*writeBinary=*/true);
  const std::string bytes = out.str();
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> BakeRock(const RockRecipe& recipe) {
  return EncodeGlb(GenerateRock(recipe), "ridgeline rock generator " + std::to_string(kRockGeneratorVersion));
}

}  // namespace art
