#pragma once
// The model generators, as one table the art library and art-bake walk: each reads the recipes
// of one folder of assets/art and makes from a recipe a model of one or more levels of detail,
// nearest first. A generator is pure: the same recipe and version make the same meshes (and so
// the same glTF bytes, which the art cache keeps under the recipe's digest).
//
// Index: Generators

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "art/Gltf.h"
#include "platform/data/DataFile.h"

namespace art {

// --- Generators ---

struct ModelGenerator {
  const char* folder;     // "meshes": the recipes in assets/art/meshes/*.json
  const char* generator;  // the cache's name for what it makes ("rock")
  int version;            // bumped whenever the same recipe would make different meshes
  // Checks a recipe's document, throwing rl::data::Fault naming the key of the first fault.
  void (*check)(const rl::data::Value& top);
  // The model's levels from a recipe's document that `check` passed, nearest first.
  std::vector<Lod> (*generate)(const rl::data::Value& top);
};

const std::vector<ModelGenerator>& ModelGenerators();
const ModelGenerator* FindModelGenerator(const std::string& folder);  // nullptr when none reads it

// The recipe files of a folder (*.json), sorted so that every file system lists them alike;
// none when the folder is missing.
std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder);

// A recipe file read by its folder's generator: the document in its canonical spelling (the
// cache's key), or nullopt with error "FILE: KEY: PROBLEM".
std::optional<std::string> ReadModelRecipe(const ModelGenerator& generator, const std::string& file, std::string* error);

}  // namespace art
