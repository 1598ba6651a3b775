#pragma once
// Models as glTF 2.0 binary files: one mesh (and node) per level of detail, nearest first, each
// one triangle primitive of POSITION (with its bounds), NORMAL, COLOR_0 and 16- or 32-bit
// indices, under one rough material. A level's node carries its distance in its extras
// ("distance"); a model of one level at distance 0 carries none.
//
// Index: Levels · Writing · Reading

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/Rock.h"

namespace art {

// --- Levels ---

// One level of detail: drawn from `distance` world units (seen at a 60° view) onwards, until
// the next level's distance. The first level's distance is 0.
struct Lod {
  Mesh mesh;
  float distance = 0;
};

// --- Writing ---

// `name` names the meshes and the material; `generator` the maker, in the file's asset block.
// Deterministic: the same levels give the same bytes.
std::vector<std::uint8_t> EncodeModelGlb(const std::vector<Lod>& lods, const std::string& name,
                                         const std::string& generator);

// --- Reading ---

// The levels of a file EncodeModelGlb wrote (every mesh's first primitive, in order, with its
// node's distance); nullopt with error when the bytes are not such a file.
std::optional<std::vector<Lod>> DecodeModelGlb(const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace art
