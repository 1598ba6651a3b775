/*
 * Turns the recipe files into textures and models ready to draw and hands them out by name.
 * LoadArtRecipes fills the one Library behind Art(), and until it has succeeded the preparing
 * calls do nothing and the lookups give nullptr. MakeArt works through the recipes by way of the
 * disk cache and returns a Made, which PrepareArt moves into the Library on the calling thread,
 * whether it was made there or on the background thread. Without RIDGELINE_HAS_ART the same
 * functions are stubs that report success and no art.
 */
#include "content/ArtLibrary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <set>

#include "platform/core/Log.h"

#if RIDGELINE_HAS_ART
#include "art/Cache.h"
#include "art/Models.h"
#include "art/Texture.h"
#include "platform/core/FileRead.h"
#endif

namespace content {

#if RIDGELINE_HAS_ART

namespace {

namespace fs = std::filesystem;

// A cached file larger than this is not one of ours: it is made again.
constexpr std::size_t kArtFileLimit = 64 * 1024 * 1024;

struct TextureEntry {
  std::string name;  // "textures/meadow"
  art::TextureRecipe recipe;
};
struct ModelEntry {
  std::string name;  // "trees/pine"
  // Not owned: the generator must outlive the entry.
  const art::ModelGenerator* generator;
  // The recipe's text, used both as part of the cache key and as the JSON parsed when the model is
  // generated.
  std::string canonical;
};

// What one preparation made: the art, and what to tell (logged by the thread that takes it).
struct Made {
  std::map<std::string, rl::ImageRef> textures;
  std::map<std::string, ArtModel> models;
  int files = 0;  // made, not read from the cache
  std::vector<std::string> messages;
  double milliseconds = 0;
};

// The recipes read at start and the art made from them, for the run.
struct Library {
  bool read = false;
  std::vector<TextureEntry> textureRecipes;
  std::vector<ModelEntry> modelRecipes;
  bool prepared = false;
  // Declared after the recipes on purpose: members are destroyed in reverse order, and destroying
  // a std::async future waits for its thread, so the recipes that thread reads outlive it. valid()
  // turns false once get() has taken the result.
  std::future<Made> pending;  // a preparation on a thread of its own, not yet taken
  std::map<std::string, rl::ImageRef> textures;
  std::map<std::string, ArtModel> models;
  // Names already logged as not found, so a repeated lookup logs one line.
  std::set<std::string> reported;
};

Library& Art() {
  static Library library;
  return library;
}

// The cached file's bytes, making and writing them first when missing. A cache that cannot be
// written (a read-only home) still gives the bytes, made for this run only.
std::vector<std::uint8_t> CachedBytes(art::Cache& cache, std::string_view generator, int version, const std::string& canonical,
                                      std::string_view extension, const std::function<std::vector<std::uint8_t>()>& make,
                                      Made& out) {
  int& made = out.files;
  bool generated = false;
  std::vector<std::uint8_t> fresh;
  // Runs only if the cache asks for the bytes. Keeping a copy in fresh lets them be used even when
  // the cache then fails to store them, without making them twice.
  auto generate = [&] {
    generated = true;
    fresh = make();
    return fresh;
  };
  std::string error;
  const std::optional<fs::path> path = cache.Get(generator, version, canonical, extension, generate, &error);
  if (generated) ++made;
  if (!path) {
    // Only the first failure is kept; a cache that cannot be written would otherwise give a line
    // for each file.
    if (out.messages.empty()) out.messages.push_back("Art: " + error + "; the art is made for this run only");
    return generated ? fresh : make();
  }
  if (generated) return fresh;
  std::string text;
  // The cache named a file, but it could not be read within the limit: the bytes are made again
  // and used directly, and this function does not write them back.
  if (rl::ReadRegularFile(path->string(), kArtFileLimit, text) != rl::FileReadFault::None) {
    ++made;
    return make();
  }
  return {text.begin(), text.end()};
}

rl::ImageRef ToRenderImage(const std::string& name, const art::Image& image, bool colour) {
  auto out = std::make_shared<rl::Image>();
  out->name = name;
  out->width = image.width;
  out->height = image.height;
  out->colour = colour;
  for (art::Image& level : art::MipChain(image)) out->levels.push_back(std::move(level.rgba));
  return out;
}

// Normals and colours are read with the index of the positions, so both must be at least as long
// as the positions.
rl::MeshRef ToRenderMesh(const std::string& name, const art::Mesh& mesh) {
  auto out = std::make_shared<rl::Mesh>();
  out->name = name;
  out->vertices.reserve(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const rl::Vector4 c = mesh.colors[i];
    out->vertices.push_back({mesh.positions[i], mesh.normals[i], rl::Color{c.x, c.y, c.z, c.w}});
  }
  out->indices = mesh.indices;
  // Has to follow the filling of the vertices, which the bounds are taken from.
  out->ComputeBounds();
  return out;
}

void PrepareTexture(art::Cache& cache, const TextureEntry& entry, Made& out) {
  int& made = out.files;
  const art::TextureRecipe& recipe = entry.recipe;
  const std::vector<std::uint8_t> png = CachedBytes(cache, "texture", art::kTextureGeneratorVersion, recipe.canonical, "png",
                                                    [&] { return art::BakeTexture(recipe); }, out);
  std::optional<art::Image> image = art::DecodePng(png);
  if (!image) {  // a damaged cached file: made again for this run
    image = art::GenerateTexture(recipe);
    ++made;
  }
  out.textures[entry.name] = ToRenderImage(entry.name, *image, true);
  // With a strength of 0 no ".normal" entry exists. Otherwise "textures/meadow" also gives
  // "textures/meadow.normal", derived from the decoded colour image, which is why that one is
  // settled first. The word "normalmap" keeps its cache key apart from the colour image's, as
  // version, recipe and extension are the same.
  if (recipe.normalStrength > 0) {
    const std::vector<std::uint8_t> normalPng =
        CachedBytes(cache, "normalmap", art::kTextureGeneratorVersion, recipe.canonical, "png",
                    [&] { return art::EncodePng(art::NormalMap(*image, recipe.normalStrength)); }, out);
    std::optional<art::Image> normals = art::DecodePng(normalPng);
    if (!normals) normals = art::NormalMap(*image, recipe.normalStrength);
    out.textures[entry.name + ".normal"] = ToRenderImage(entry.name + ".normal", *normals, false);
  }
}

void PrepareModel(art::Cache& cache, const ModelEntry& entry, Made& out) {
  int& made = out.files;
  const art::ModelGenerator& generator = *entry.generator;
  // Used twice: to encode the file when the cache lacks it, and to replace levels that cannot be
  // decoded.
  auto generate = [&] {
    const nlohmann::json doc = nlohmann::json::parse(entry.canonical);
    return generator.generate(rl::data::Value(doc, ""));
  };
  const std::string maker = std::string("ridgeline ") + generator.generator + " generator " + std::to_string(generator.version);
  const std::vector<std::uint8_t> glb = CachedBytes(cache, generator.generator, generator.version, entry.canonical, "glb",
                                                    [&] { return art::EncodeModelGlb(generate(), generator.generator, maker); }, out);
  std::string error;
  std::optional<std::vector<art::Lod>> lods = art::DecodeModelGlb(glb, &error);
  // An empty list counts as damaged too, since the model needs a level 0 for its mesh.
  if (!lods || lods->empty()) {
    lods = generate();
    ++made;
  }
  ArtModel model;
  for (std::size_t i = 0; i < lods->size(); ++i) {
    // Level 0 carries the plain name and the lower ones a number: "trees/pine", then
    // "trees/pine#1".
    const rl::MeshRef mesh = ToRenderMesh(entry.name + (i == 0 ? "" : "#" + std::to_string(i)), (*lods)[i].mesh);
    if (i == 0) {
      model.mesh = mesh;
      // Three indices make a triangle, so 36 indices count as 12.
      model.triangles = static_cast<int>(mesh->indices.size() / 3);
    } else {
      model.lods.push_back({mesh, (*lods)[i].distance});
    }
  }
  out.models[entry.name] = std::move(model);
}

// Makes or reads every recipe's art. Touches nothing shared, so it may run on a thread of its own.
Made MakeArt(const std::vector<TextureEntry>& textures, const std::vector<ModelEntry>& models) {
  const auto start = std::chrono::steady_clock::now();
  Made out;
  art::Cache cache;
  for (const TextureEntry& entry : textures) PrepareTexture(cache, entry, out);
  for (const ModelEntry& entry : models) PrepareModel(cache, entry, out);
  out.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return out;
}

}  // namespace

bool LoadArtRecipes(const std::string& assetsDir, std::string* error) {
  const fs::path root = fs::path(assetsDir) / "art";
  // Filled apart from the live Library, so a bad recipe returns false and leaves the earlier
  // recipes and art as they were.
  Library fresh;
  for (const fs::path& file : art::RecipeFiles(root / "textures")) {
    std::optional<art::TextureRecipe> recipe = art::ReadTextureRecipe(file.string(), error);
    if (!recipe) return false;
    // The name is the folder and the file name without its extension: "textures/meadow.json"
    // becomes "textures/meadow".
    fresh.textureRecipes.push_back({"textures/" + file.stem().string(), std::move(*recipe)});
  }
  for (const art::ModelGenerator& generator : art::ModelGenerators())
    for (const fs::path& file : art::RecipeFiles(root / generator.folder)) {
      std::optional<std::string> canonical = art::ReadModelRecipe(generator, file.string(), error);
      if (!canonical) return false;
      fresh.modelRecipes.push_back({std::string(generator.folder) + "/" + file.stem().string(), &generator, std::move(*canonical)});
    }
  fresh.read = true;
  if (Art().pending.valid()) Art().pending.wait();  // its thread reads the recipes about to be replaced
  // Replaces everything, so prepared is false again and the next request makes the art anew.
  // Pointers from FindArtModel end here, and an untaken background result is dropped.
  Art() = std::move(fresh);
  return true;
}

void PrepareArt() {
  Library& library = Art();
  if (!rl::WindowDraws() || !library.read || library.prepared) return;
  // get() waits for the thread and rethrows whatever it threw; prepared then stays false.
  Made made = library.pending.valid() ? library.pending.get() : MakeArt(library.textureRecipes, library.modelRecipes);
  library.textures = std::move(made.textures);
  library.models = std::move(made.models);
  library.prepared = true;
  for (const std::string& message : made.messages) rl::Log(message);
  char line[160];
  // The time is MakeArt's own, so after a background preparation it is not how long this call
  // waited.
  std::snprintf(line, sizeof line, "Art: %zu textures and %zu models ready in %.1f ms (%d files made)", library.textures.size(),
                library.models.size(), made.milliseconds, made.files);
  rl::Log(line);
}

void PrepareArtInBackground() {
  Library& library = Art();
  // The test of pending keeps a second call from starting the work twice; assigning over a running
  // std::async future would also block until it finished.
  if (!rl::WindowDraws() || !library.read || library.prepared || library.pending.valid()) return;
  // The recipes stay as they are for the run, so the thread reads them without a lock; what it
  // makes is taken by PrepareArt, which waits for it.
  library.pending = std::async(std::launch::async, MakeArt, std::cref(library.textureRecipes), std::cref(library.modelRecipes));
}

bool ArtDrawn() { return rl::WindowDraws() && Art().read; }

rl::ImageRef FindArtTexture(const std::string& name) {
  Library& library = Art();
  if (!ArtDrawn()) return nullptr;
  // The first lookup may block here while all the art is made or loaded, not just the one asked
  // for.
  if (!library.prepared) PrepareArt();
  const auto found = library.textures.find(name);
  if (found != library.textures.end()) return found->second;
  // insert() reports true only for a name not yet in the set.
  if (library.reported.insert(name).second) rl::Log("Art: no texture named '" + name + "'");
  return nullptr;
}

const ArtModel* FindArtModel(const std::string& name) {
  Library& library = Art();
  if (!ArtDrawn()) return nullptr;
  if (!library.prepared) PrepareArt();
  const auto found = library.models.find(name);
  // Points into the Library's map, which stays unchanged once prepared, so the caller may keep the
  // pointer until LoadArtRecipes runs again but must not delete it.
  if (found != library.models.end()) return &found->second;
  if (library.reported.insert(name).second) rl::Log("Art: no model named '" + name + "'");
  return nullptr;
}

#else  // a build without the art generators draws the plain primitives

// Reports success without looking at the directory, so a start that checks the result goes on;
// error is left untouched.
bool LoadArtRecipes(const std::string&, std::string*) { return true; }
void PrepareArt() {}
void PrepareArtInBackground() {}
bool ArtDrawn() { return false; }
rl::ImageRef FindArtTexture(const std::string&) { return nullptr; }
const ArtModel* FindArtModel(const std::string&) { return nullptr; }

#endif

}  // namespace content
