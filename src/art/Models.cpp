#include "art/Models.h"

#include "art/Rifle.h"

namespace art {

namespace {

void CheckRock(const rl::data::Value& top) { (void)ParseRockRecipe(top); }
std::vector<Lod> GenerateRockModel(const rl::data::Value& top) { return {{GenerateRock(ParseRockRecipe(top)), 0}}; }

// A rifle is held or shown close: one level.
void CheckRifle(const rl::data::Value& top) { (void)ParseRifleRecipe(top); }
std::vector<Lod> GenerateRifleModel(const rl::data::Value& top) { return {{GenerateRifle(ParseRifleRecipe(top)), 0}}; }

}  // namespace

// --- Generators ---

const std::vector<ModelGenerator>& ModelGenerators() {
  static const std::vector<ModelGenerator> generators = {
      {"meshes", "rock", kRockGeneratorVersion, CheckRock, GenerateRockModel},
      {"rifles", "rifle", kRifleGeneratorVersion, CheckRifle, GenerateRifleModel},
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
