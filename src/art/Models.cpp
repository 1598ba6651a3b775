#include "art/Models.h"

#include "art/Grass.h"

namespace art {

namespace {

void CheckRock(const rl::data::Value& top) { (void)ParseRockRecipe(top); }
std::vector<Lod> GenerateRockModel(const rl::data::Value& top) { return {{GenerateRock(ParseRockRecipe(top)), 0}}; }
void CheckGrass(const rl::data::Value& top) { (void)ParseGrassRecipe(top); }
std::vector<Lod> GenerateGrassModel(const rl::data::Value& top) { return GenerateGrass(ParseGrassRecipe(top)); }

}  // namespace

// --- Generators ---

const std::vector<ModelGenerator>& ModelGenerators() {
  static const std::vector<ModelGenerator> generators = {
      {"meshes", "rock", kRockGeneratorVersion, CheckRock, GenerateRockModel},
      {"grass", "grass", kGrassGeneratorVersion, CheckGrass, GenerateGrassModel},
  };
  return generators;
}

const ModelGenerator* FindModelGenerator(const std::string& folder) {
  for (const ModelGenerator& generator : ModelGenerators())
    if (folder == generator.folder) return &generator;
  return nullptr;
}

std::optional<std::string> ReadModelRecipe(const ModelGenerator& generator, const std::string& file, std::string* error) {
  return rl::data::ReadFile(
      file,
      [&](const rl::data::Value& top) {
        generator.check(top);
        return top.json().dump();
      },
      error);
}

}  // namespace art
