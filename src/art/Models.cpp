/*
 * Joins each recipe folder to its parser and mesh generator through one table of function
 * pointers. A row is found by folder name; reading a recipe file runs that row's check and yields
 * the document's text, while generating parses the document again. No parsed recipe is carried
 * from one step to the other, so both must go through the same parse function.
 */
#include "art/Models.h"

#include <algorithm>

#include "art/Rifle.h"
#include "art/Tree.h"
#include "art/Grass.h"

namespace art {

namespace {

void CheckRock(const rl::data::Value& top) { (void)ParseRockRecipe(top); }
// The rock, and from 60 units one subdivision fewer (the same points of the ball, so within
// the nearer level's bounds) when it has one to spare.
std::vector<Lod> GenerateRockModel(const rl::data::Value& top) {
  const RockRecipe recipe = ParseRockRecipe(top);
  std::vector<Lod> levels{{GenerateRock(recipe), 0}};
  // With 3 subdivisions the levels have 3 and 2; with 1 there is a single level, so the coarser
  // copy never drops below 1.
  if (recipe.subdivisions >= 2) {
    RockRecipe coarser = recipe;
    coarser.subdivisions -= 1;
    levels.push_back({GenerateRock(coarser), 60});
  }
  return levels;
}

void CheckTree(const rl::data::Value& top) { (void)ParseTreeRecipe(top); }
std::vector<Lod> GenerateTreeModel(const rl::data::Value& top) { return GenerateTree(ParseTreeRecipe(top)); }

// A rifle is held or shown close: one level.
void CheckRifle(const rl::data::Value& top) { (void)ParseRifleRecipe(top); }
std::vector<Lod> GenerateRifleModel(const rl::data::Value& top) { return {{GenerateRifle(ParseRifleRecipe(top)), 0}}; }

void CheckGrass(const rl::data::Value& top) { (void)ParseGrassRecipe(top); }
std::vector<Lod> GenerateGrassModel(const rl::data::Value& top) { return GenerateGrass(ParseGrassRecipe(top)); }

}  // namespace

// --- Generators ---

const std::vector<ModelGenerator>& ModelGenerators() {
  // Built on the first call and kept until the program ends, so the pointers FindModelGenerator
  // hands out stay valid.
  static const std::vector<ModelGenerator> generators = {
      {"meshes", "rock", kRockGeneratorVersion, CheckRock, GenerateRockModel},
      {"rifles", "rifle", kRifleGeneratorVersion, CheckRifle, GenerateRifleModel},
      {"trees", "tree", kTreeGeneratorVersion, CheckTree, GenerateTreeModel},
      {"grass", "grass", kGrassGeneratorVersion, CheckGrass, GenerateGrassModel},
  };
  return generators;
}

const ModelGenerator* FindModelGenerator(const std::string& folder) {
  // Only the folder is compared: "meshes" finds the rock row, "rock" finds nothing.
  for (const ModelGenerator& generator : ModelGenerators())
    if (folder == generator.folder) return &generator;
  return nullptr;
}

std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With `ec` a missing folder gives false instead of an exception, and the empty list is
  // returned.
  if (!std::filesystem::is_directory(folder, ec)) return files;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> ReadModelRecipe(const ModelGenerator& generator, const std::string& file, std::string* error) {
  return rl::data::ReadFile(
      file,
      [&](const rl::data::Value& top) {
        // The check's result is its exception: a fault leaves the lambda before the dump, so text
        // comes back only for a recipe that parsed.
        generator.check(top);
        return top.json().dump();
      },
      error);
}

}  // namespace art
