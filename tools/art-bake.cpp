// art-bake: makes the art of a recipes folder into files a person can open.
//
//   art-bake [RECIPES] OUT      RECIPES defaults to the checkout's assets/art
//
// Each RECIPES/textures/NAME.json becomes OUT/NAME.png (the full-size level), and each recipe
// of a model generator's folder (RECIPES/meshes, trees, rifles) OUT/FOLDER/NAME.glb with its
// levels of detail. A bad recipe stops the bake with one line
// naming the file and key on standard error and exit status 2; status 1 is a usage or write fault.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/Models.h"
#include "art/Texture.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: art-bake [RECIPES] OUT\n");
    return 1;
  }
  const fs::path recipes = argc == 3 ? fs::path(argv[1]) : fs::path(RIDGELINE_ASSETS_DIR) / "art";
  const fs::path out = argv[argc - 1];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot be made (%s)\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  for (const art::ModelGenerator& generator : art::ModelGenerators()) fs::create_directories(out / generator.folder, ec);
  std::string error;
  int made = 0;
  for (const fs::path& file : art::RecipeFiles(recipes / "textures")) {
    const std::optional<art::TextureRecipe> recipe = art::ReadTextureRecipe(file.string(), &error);
    if (!recipe) return std::fprintf(stderr, "%s\n", error.c_str()), 2;
    if (!Write(out / (file.stem().string() + ".png"), art::BakeTexture(*recipe))) return 1;
    ++made;
  }
  for (const art::ModelGenerator& generator : art::ModelGenerators())
    for (const fs::path& file : art::RecipeFiles(recipes / generator.folder)) {
      const std::optional<std::string> canonical = art::ReadModelRecipe(generator, file.string(), &error);
      if (!canonical) return std::fprintf(stderr, "%s\n", error.c_str()), 2;
      const nlohmann::json doc = nlohmann::json::parse(*canonical);
      const std::string maker = std::string("ridgeline ") + generator.generator + " generator " + std::to_string(generator.version);
      const std::vector<std::uint8_t> glb =
          art::EncodeModelGlb(generator.generate(rl::data::Value(doc, "")), generator.generator, maker);
      if (!Write(out / generator.folder / (file.stem().string() + ".glb"), glb)) return 1;
      ++made;
    }
  std::printf("art-bake: %d files in %s\n", made, out.c_str());
  return 0;
}
