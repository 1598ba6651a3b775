/*
 * Turns levels of detail into a glTF binary and back, with tinygltf handling the container.
 * Encoding appends each mesh's arrays to one shared buffer; a view records an array's byte range,
 * an accessor its element type and count, and primitives, nodes and the scene point at these by
 * index. Decoding follows the same indices back, checks them and the byte ranges before copying,
 * and gives up on the whole file at the first mesh that does not fit.
 */
#include "art/Gltf.h"

#include <tiny_gltf.h>

#include <cstring>
#include <sstream>

namespace art {

namespace {

// Appends data to the buffer as a new view (4-byte aligned) and returns the view's index.
int AddView(tinygltf::Model& model, const void* data, std::size_t size, int target) {
  // The buffer must already exist: EncodeModelGlb creates it before the first mesh is added.
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  while (buffer.size() % 4) buffer.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  // Taken after the padding and before the insert, so it is where the data starts: a buffer of 6
  // bytes is padded to 8, and the view begins at 8.
  view.byteOffset = buffer.size();
  view.byteLength = size;
  view.target = target;
  const auto* bytes = static_cast<const unsigned char*>(data);
  buffer.insert(buffer.end(), bytes, bytes + size);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

// Describes a whole view as count elements of one type. The accessor's own byte offset stays 0,
// since each array has a view to itself. Returns the index by which primitives refer to it.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = count;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

// Stores one mesh's arrays and returns the primitive that refers to them. The normals and colours
// are read with the count of the positions, so both must hold at least that many elements.
tinygltf::Primitive AddPrimitive(tinygltf::Model& model, const Mesh& mesh) {
  const std::size_t n = mesh.positions.size();
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  const int positions = AddAccessor(model, AddView(model, mesh.positions.data(), n * sizeof(rl::Vector3), TINYGLTF_TARGET_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
  // glTF requires bounds on the POSITION accessor. They are copied from the mesh, not measured
  // here, so low and high must already match the vertices.
  model.accessors[positions].minValues = {mesh.low.x, mesh.low.y, mesh.low.z};
  model.accessors[positions].maxValues = {mesh.high.x, mesh.high.y, mesh.high.z};
  primitive.attributes["POSITION"] = positions;
  primitive.attributes["NORMAL"] = AddAccessor(model, AddView(model, mesh.normals.data(), n * sizeof(rl::Vector3), TINYGLTF_TARGET_ARRAY_BUFFER),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
  primitive.attributes["COLOR_0"] = AddAccessor(model, AddView(model, mesh.colors.data(), n * sizeof(rl::Vector4), TINYGLTF_TARGET_ARRAY_BUFFER),
                                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
  // 16-bit indices while every vertex fits: a file half the size for most models.
  if (n <= 65535) {
    // Narrowing loses nothing, as indices below n are at most 65534. That also keeps clear of
    // 65535, which glTF does not allow as a 16-bit index.
    std::vector<std::uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.end());
    primitive.indices = AddAccessor(model, AddView(model, shortIndices.data(), shortIndices.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, shortIndices.size());
  } else {
    primitive.indices = AddAccessor(model, AddView(model, mesh.indices.data(), mesh.indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, mesh.indices.size());
  }
  // Refers to the single material, which EncodeModelGlb adds only after the meshes.
  primitive.material = 0;
  return primitive;
}

// The accessor's elements as floats (`width` a vertex), or false when it is not tightly packed
// floats of that width inside its buffer.
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int type, int width, std::vector<float>& out) {
  // An attribute the primitive lacks arrives here as -1 and is refused like an index past the end.
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessorIndex)];
  if (a.type != type || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.bufferView < 0 ||
      a.bufferView >= static_cast<int>(model.bufferViews.size()))
    return false;
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
  // For 10 vertices of width 3 this is 10 * 3 * 4 = 120 bytes.
  const std::size_t bytes = a.count * static_cast<std::size_t>(width) * sizeof(float);
  const std::size_t start = view.byteOffset + a.byteOffset;
  // A stride of 0 means tightly packed in glTF; otherwise it must equal the element size, 12 bytes
  // for width 3, because the copy below takes the range in one piece. The range has to fit the
  // view as well as the buffer, or it would run into a neighbouring array.
  if ((view.byteStride != 0 && view.byteStride != static_cast<std::size_t>(width) * sizeof(float)) || start + bytes > buffer.size() ||
      a.byteOffset + bytes > view.byteLength)
    return false;
  out.resize(a.count * static_cast<std::size_t>(width));
  std::memcpy(out.data(), buffer.data() + start, bytes);
  return true;
}

// Reads 16- or 32-bit indices and widens both to 32 bits, so the caller need not know which form
// the encoder chose. Stride is not looked at: glTF allows one only on vertex attribute data.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessorIndex)];
  if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
  const std::size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                           : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ? 4
                                                                                     : 0;
  // Size 0 marks a component type other than these two, such as 8-bit indices, which are valid
  // glTF but not written by AddPrimitive.
  if (size == 0) return false;
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
  const std::size_t start = view.byteOffset + a.byteOffset;
  if (start + a.count * size > buffer.size() || a.byteOffset + a.count * size > view.byteLength) return false;
  out.resize(a.count);
  for (std::size_t i = 0; i < a.count; ++i) {
    if (size == 2) {
      // Copied through a variable rather than a cast pointer, since the byte offset need not be
      // aligned for the type.
      std::uint16_t v;
      std::memcpy(&v, buffer.data() + start + i * 2, 2);
      out[i] = v;
    } else {
      std::memcpy(&out[i], buffer.data() + start + i * 4, 4);
    }
  }
  return true;
}

}  // namespace

// --- Writing ---

std::vector<std::uint8_t> EncodeModelGlb(const std::vector<Lod>& lods, const std::string& name, const std::string& generator) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = generator;
  model.buffers.resize(1);
  // Decides whether nodes carry distances. A single level at 0 gets none, a single level at 50
  // does, and with two levels even the first records its 0.
  const bool levels = lods.size() > 1 || (lods.size() == 1 && lods[0].distance != 0);
  tinygltf::Scene scene;
  for (std::size_t i = 0; i < lods.size(); ++i) {
    tinygltf::Mesh gltfMesh;
    // With the name "rock", three levels become rock, rock_lod1 and rock_lod2.
    gltfMesh.name = i == 0 ? name : name + "_lod" + std::to_string(i);
    gltfMesh.primitives.push_back(AddPrimitive(model, lods[i].mesh));
    model.meshes.push_back(gltfMesh);
    tinygltf::Node node;
    // Mesh, node and level share the index i, as each pass adds exactly one mesh and one node.
    node.mesh = static_cast<int>(i);
    if (levels) {
      tinygltf::Value::Object extras;
      extras["distance"] = tinygltf::Value(static_cast<double>(lods[i].distance));
      node.extras = tinygltf::Value(extras);
    }
    model.nodes.push_back(node);
    scene.nodes.push_back(static_cast<int>(i));
  }
  tinygltf::Material material;
  material.name = name;
  // Set explicitly because glTF's default is fully metallic. The base colour keeps its default of
  // white, so the vertex colours show unchanged.
  material.pbrMetallicRoughness.metallicFactor = 0;
  material.pbrMetallicRoughness.roughnessFactor = 1;
  model.materials.push_back(material);
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  writer.WriteGltfSceneToStream(&model, out, /*prettyPrint=*/false, /*writeBinary=*/true);
  const std::string bytes = out.str();
  return {bytes.begin(), bytes.end()};
}

// --- Reading ---

std::optional<std::vector<Lod>> DecodeModelGlb(const std::vector<std::uint8_t>& bytes, std::string* error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string problem, warning;
  auto fail = [&](const std::string& why) -> std::optional<std::vector<Lod>> {
    if (error) *error = "not a model file: " + why;
    return std::nullopt;
  };
  // Empty input is caught before the loader is called. Loader warnings are collected but do not
  // make the file fail.
  if (bytes.empty() || !loader.LoadBinaryFromMemory(&model, &problem, &warning, bytes.data(), static_cast<unsigned>(bytes.size())))
    return fail(problem.empty() ? "unreadable" : problem);
  if (model.meshes.empty()) return fail("no mesh");
  std::vector<Lod> lods;
  for (std::size_t i = 0; i < model.meshes.size(); ++i) {
    if (model.meshes[i].primitives.empty()) return fail("a mesh without a primitive");
    const tinygltf::Primitive& primitive = model.meshes[i].primitives[0];
    // Gives the accessor index of a named attribute, or -1 when the primitive does not have it.
    auto attribute = [&](const char* key) {
      const auto found = primitive.attributes.find(key);
      return found == primitive.attributes.end() ? -1 : found->second;
    };
    std::vector<float> positions, normals, colours;
    Lod lod;
    if (!ReadFloats(model, attribute("POSITION"), TINYGLTF_TYPE_VEC3, 3, positions) ||
        !ReadFloats(model, attribute("NORMAL"), TINYGLTF_TYPE_VEC3, 3, normals) ||
        !ReadFloats(model, attribute("COLOR_0"), TINYGLTF_TYPE_VEC4, 4, colours) || !ReadIndices(model, primitive.indices, lod.mesh.indices))
      return fail("mesh " + std::to_string(i) + " lacks its positions, normals, colours or indices");
    const std::size_t n = positions.size() / 3;
    // The readers check each accessor alone, so the counts are compared here; the loop below
    // indexes all three arrays by the same vertex number.
    if (normals.size() != n * 3 || colours.size() != n * 4) return fail("mesh " + std::to_string(i) + "'s attributes differ in count");
    for (std::uint32_t index : lod.mesh.indices)
      if (index >= n) return fail("mesh " + std::to_string(i) + " has an index past its vertices");
    for (std::size_t v = 0; v < n; ++v) {
      lod.mesh.positions.emplace_back(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]);
      lod.mesh.normals.emplace_back(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]);
      lod.mesh.colors.emplace_back(colours[v * 4], colours[v * 4 + 1], colours[v * 4 + 2], colours[v * 4 + 3]);
    }
    // The lookup cannot give -1 here, because ReadFloats has already accepted this accessor.
    const tinygltf::Accessor& bounds = model.accessors[static_cast<std::size_t>(attribute("POSITION"))];
    // Bounds are not required when reading: without three values on each side, low and high keep
    // what a new Mesh holds.
    if (bounds.minValues.size() == 3 && bounds.maxValues.size() == 3) {
      lod.mesh.low = {bounds.minValues[0], bounds.minValues[1], bounds.minValues[2]};
      lod.mesh.high = {bounds.maxValues[0], bounds.maxValues[1], bounds.maxValues[2]};
    }
    // Searches by the node's mesh index, so node order does not matter. If several nodes with a
    // distance share the mesh, the last one counts; with none, the distance stays 0.
    for (const tinygltf::Node& node : model.nodes)
      if (node.mesh == static_cast<int>(i) && node.extras.Has("distance"))
        lod.distance = static_cast<float>(node.extras.Get("distance").GetNumberAsDouble());
    lods.push_back(std::move(lod));
  }
  return lods;
}

}  // namespace art
