// The art generators and their cache: a recipe makes the same bytes every time and different
// bytes when it changes, a bad recipe is refused with file and key, the PNG reads back to the
// pixels made and tiles, the glb reads back with the mesh's counts and bounds, and the cache
// makes a file once.

#include <gtest/gtest.h>
#include <meshoptimizer.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "art/Cache.h"
#include "art/Rock.h"
#include "art/Texture.h"
#include "content/DesignerData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// These paths do double duty: ShippedRecipe joins them to the assets folder, and the case tables
// compare against kMeadow to choose the reader. A case whose recipe is not kMeadow is handled as a
// rock.
const std::string kMeadow = "art/textures/meadow.json";
const std::string kRock = "art/meshes/rock.json";

// Returns a fresh document by value, so a test may edit its copy freely. A file that cannot be
// opened leaves nothing to parse, and json::parse then throws, which fails the test.
json ShippedRecipe(const std::string& name) {
  std::ifstream in(content::DefaultAssetsDir() + "/" + name);
  return json::parse(in);
}

// The view carries an explicit length, so zero bytes inside a PNG or glb are hashed like the rest
// and do not end the input.
std::string Digest(const std::vector<std::uint8_t>& bytes) {
  return art::HexDigest(art::Fnv1a64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// Gives a test its own scratch folder. Texture and Rock write the document to disk and read it
// back through the real recipe readers, so the canonical text the cache is keyed by comes from the
// reader and not from the test.
class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name together keep tests running in parallel out of each other's
    // folders. SetUp still clears the folder first, since a process id can come round again after
    // a run that never reached TearDown.
    dir = fs::temp_directory_path() /
          ("rl_art_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The name may hold subfolders, so the parent is made first. The stream is a temporary that
  // closes at the end of its statement, so the file is complete before its path is returned for
  // reading.
  std::string Write(const std::string& name, const json& doc) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream((dir / name).string()) << doc.dump(2);
    return (dir / name).string();
  }
  // A recipe that is refused fails the test through EXPECT, because ASSERT cannot be used in a
  // function that returns a value. The default recipe lets the caller run on. Calls within one
  // test overwrite the same texture.json.
  art::TextureRecipe Texture(const json& doc) {
    std::string error;
    auto recipe = art::ReadTextureRecipe(Write("texture.json", doc), &error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(art::TextureRecipe{});
  }
  // Works as Texture does, with rock.json as the file that is overwritten.
  art::RockRecipe Rock(const json& doc) {
    std::string error;
    auto recipe = art::ReadRockRecipe(Write("rock.json", doc), &error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(art::RockRecipe{});
  }
  fs::path dir;
};

// --- The same recipe, the same bytes ---

TEST_F(ArtTest, TheShippedRecipesBakeToTheSameBytesEveryTime) {
  // The digests of the shipped recipes' files at generator version 1. A change here means every
  // player's cached art is made again: bump the generator's version with it.
  const art::TextureRecipe meadow = Texture(ShippedRecipe(kMeadow));
  const std::vector<std::uint8_t> png = art::BakeTexture(meadow);
  // Two bakes in one process differ if a generator carries state from call to call. The digest
  // below covers what this cannot see: a change between one build and the next.
  EXPECT_EQ(art::BakeTexture(meadow), png);
  EXPECT_EQ(Digest(png), "2cf95e09ee838e9c");

  const art::RockRecipe rock = Rock(ShippedRecipe(kRock));
  const std::vector<std::uint8_t> glb = art::BakeRock(rock);
  EXPECT_EQ(art::BakeRock(rock), glb);
  EXPECT_EQ(Digest(glb), "bd545f761ca09d2f");  // rock generator version 2
}

TEST_F(ArtTest, ARecipeChangedInOneValueMakesADifferentFile) {
  struct Case {
    const char* what;
    std::string recipe;
    json::json_pointer key;
    // Must differ from the shipped value at that key, or both recipes are the same and the
    // comparisons below fail.
    json value;
  };
  const Case cases[] = {
      {"a ramp colour", kMeadow, json::json_pointer("/ramp/1/color"), {0.9, 0.1, 0.1}},
      {"a layer's seed", kMeadow, json::json_pointer("/layers/0/seed"), 8},
      {"the rock's colour", kRock, json::json_pointer("/color"), {0.5, 0.44, 0.41}},
      {"the rock's seed", kRock, json::json_pointer("/seed"), 12},
  };
  art::Cache cache(dir / "cache");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json shipped = ShippedRecipe(c.recipe);
    json changed = shipped;
    changed[c.key] = c.value;
    if (c.recipe == kMeadow) {
      const art::TextureRecipe a = Texture(shipped), b = Texture(changed);
      EXPECT_NE(art::BakeTexture(a), art::BakeTexture(b));
      // Kind, version and extension are equal on both sides, so a different path can come from the
      // canonical text alone.
      EXPECT_NE(cache.PathFor("texture", 1, a.canonical, "png"), cache.PathFor("texture", 1, b.canonical, "png"));
    } else {
      const art::RockRecipe a = Rock(shipped), b = Rock(changed);
      EXPECT_NE(art::BakeRock(a), art::BakeRock(b));
      EXPECT_NE(cache.PathFor("rock", 1, a.canonical, "glb"), cache.PathFor("rock", 1, b.canonical, "glb"));
    }
  }
}

TEST_F(ArtTest, TheCanonicalRecipeIgnoresSpacingAndKeyOrder) {
  // The same recipe written another way is the same cache entry.
  const json doc = ShippedRecipe(kRock);
  const std::string file = (dir / "rock.json").string();
  // dump(8) starts with the opening brace; substr(1) drops it and the literal puts it back with
  // blank lines after it. The text differs from what Write makes with an indent of 2, while the
  // values stay the same.
  std::ofstream(file) << "{\n\n" << doc.dump(8).substr(1);
  std::string error;
  const auto spaced = art::ReadRockRecipe(file, &error);
  ASSERT_TRUE(spaced) << error;
  // Rock writes its own rock.json over the spaced one, so the spaced file has to be read before
  // this call.
  EXPECT_EQ(spaced->canonical, Rock(doc).canonical);
}

// --- Bad recipes ---

TEST_F(ArtTest, ABadRecipeIsRefusedWithFileAndKey) {
  struct Case {
    std::string recipe;
    const char* key;                 // a JSON pointer into the shipped recipe
    std::optional<json> value;       // nullopt: the key is removed
    const char* message;             // what follows "FILE: "
  };
  const Case cases[] = {
      {kMeadow, "/size", std::nullopt, "size: missing key"},
      {kMeadow, "/size", 300, "size: expected a power of two, found 300"},
      {kMeadow, "/size", "big", "size: expected an integer"},
      {kMeadow, "/layers/0/octaves", 9, "layers[0].octaves:"},
      {kMeadow, "/layers/1/noise", "cellular", "layers[1].noise: expected \"value\" or \"gradient\""},
      {kMeadow, "/layers/0/colour", json{1}, "layers[0].colour: unknown key"},
      {kMeadow, "/ramp/2/at", 0.1, "ramp[2].at: expected stops in rising order"},
      {kMeadow, "/ramp/0/color", json{2, 0, 0}, "ramp[0].color"},
      {kRock, "/subdivisions", 7, "subdivisions:"},
      {kRock, "/radius", "large", "radius: expected a number"},
      {kRock, "/displacement/octaves", std::nullopt, "displacement.octaves: missing key"},
      {kRock, "/displacement/amplitude", 1.5, "displacement.amplitude:"},
      {kRock, "/colour", json{0, 0, 0}, "colour: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    json doc = ShippedRecipe(c.recipe);
    const json::json_pointer key(c.key);
    // Assigning through a pointer adds a key that is absent, which is how the "unknown key" cases
    // get theirs. Removal goes through the parent: "/displacement/octaves" erases "octaves" from
    // the object at "/displacement", and "/size" erases from the root.
    if (c.value) doc[key] = *c.value;
    else doc[key.parent_pointer()].erase(key.back());
    const std::string file = Write("bad.json", doc);
    std::string error;
    const bool read = c.recipe == kMeadow ? art::ReadTextureRecipe(file, &error).has_value()
                                          : art::ReadRockRecipe(file, &error).has_value();
    EXPECT_FALSE(read);
    // rfind with position 0 can match at the very start alone, so this is a prefix test. Messages
    // in the table that stop at the colon pin down the file and key and leave the rest of the
    // wording free.
    EXPECT_EQ(error.rfind(file + ": " + c.message, 0), 0u) << error;
  }
}

TEST_F(ArtTest, TheBakeCommandRefusesABadRecipeWithOneLineAndStatusTwo) {
  json doc = ShippedRecipe(kRock);
  doc["seed"] = -1;
  // The command is given the folder "recipes", so the file's place below it, meshes/rock.json,
  // corresponds to meshes/rock.glb in the output folder checked at the end.
  const std::string file = Write("recipes/meshes/rock.json", doc);
  const fs::path errors = dir / "errors.txt";
  // The single quotes keep paths with spaces whole in the shell. Standard output is dropped, so
  // errors.txt holds standard error alone.
  const std::string command = std::string("'") + ART_BAKE_BINARY + "' '" + (dir / "recipes").string() + "' '" +
                              (dir / "out").string() + "' >/dev/null 2>'" + errors.string() + "'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, and WEXITSTATUS means something only
  // after a normal exit. A shell that cannot find the command exits with 127, so that is not
  // mistaken for the expected 2.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  std::ifstream in(errors);
  std::string first, second;
  std::getline(in, first);
  EXPECT_EQ(first.rfind(file + ": seed:", 0), 0u) << first;
  // A second line that can be read means the command said more than one line about a single bad
  // recipe.
  EXPECT_FALSE(std::getline(in, second)) << second;
  EXPECT_FALSE(fs::exists(dir / "out" / "meshes" / "rock.glb"));
}

// --- The texture ---

TEST_F(ArtTest, ThePngReadsBackToTheGeneratedPixels) {
  const art::TextureRecipe recipe = Texture(ShippedRecipe(kMeadow));
  const art::Image image = art::GenerateTexture(recipe);
  const std::vector<std::uint8_t> png = art::EncodePng(image);
  int width = 0, height = 0, channels = 0;
  // The final 4 makes the decoder return four channels whatever the file holds, matching the RGBA
  // layout of the generated image.
  stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(width, recipe.size);
  EXPECT_EQ(height, recipe.size);
  // The result is kept so that the decoder's buffer can be freed before the check reports it.
  const bool same = std::equal(image.rgba.begin(), image.rgba.end(), decoded);
  stbi_image_free(decoded);
  EXPECT_TRUE(same);
}

TEST_F(ArtTest, TheTextureTilesOnBothAxes) {
  // Across the seam (last column to first, last row to first) the picture changes no more than
  // between any two neighbouring columns or rows inside it; both kinds of noise are checked.
  for (const char* noise : {"value", "gradient"}) {
    SCOPED_TRACE(noise);
    json doc = ShippedRecipe(kMeadow);
    doc["size"] = 64;
    // All layers get the same noise, so a seam made by one kind cannot hide behind larger steps
    // from the other. The loop needs the reference to change the document itself.
    for (json& layer : doc["layers"]) layer["noise"] = noise;
    const art::Image image = art::GenerateTexture(Texture(doc));
    const int n = image.width;
    // Pixels lie row by row, four bytes each: in a picture 64 wide, at(2, 1, 0) reads byte (64 +
    // 2) × 4 = 264.
    auto at = [&](int x, int y, int k) { return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * n + x) * 4 + k]); };
    // Largest step found between neighbours, in byte levels: "inside" over adjacent columns and
    // rows, "seam" over the wrap from last to first. Alpha is left out, as k stops at 2.
    int inside = 0, seam = 0;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) {
        for (int j = 1; j < n; ++j)
          inside = std::max({inside, std::abs(at(j, i, k) - at(j - 1, i, k)), std::abs(at(i, j, k) - at(i, j - 1, k))});
        seam = std::max({seam, std::abs(at(0, i, k) - at(n - 1, i, k)), std::abs(at(i, 0, k) - at(i, n - 1, k))});
      }
    // With no steps at all, seam and inside would both be 0 and the seam check would pass without
    // testing anything.
    EXPECT_GT(inside, 0) << "a flat picture proves nothing";
    EXPECT_LE(seam, inside + 1);
  }
}

TEST_F(ArtTest, TheMipChainHalvesByBoxFilterDownToOnePixel) {
  // A 4 × 2 picture: each level-1 pixel is the rounded mean of its 2 × 2 block.
  art::Image image{4, 2, {}};
  const int values[2][4] = {{0, 1, 10, 20}, {2, 3, 30, 41}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int k = 0; k < 4; ++k) image.rgba.push_back(static_cast<std::uint8_t>(values[y][x] + k));
  const std::vector<art::Image> chain = art::MipChain(image);
  // 4 × 2, 2 × 1, 1 × 1: a side that has reached 1 stays there while the other goes on halving.
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0], image);
  EXPECT_EQ(chain[1].width, 2);
  EXPECT_EQ(chain[1].height, 1);
  // The mean is 1.5 and rounds up to 2; plain integer division of 6 by 4 would give 1.
  EXPECT_EQ(chain[1].rgba[0], 2);        // (0 + 1 + 2 + 3 + 2) / 4
  EXPECT_EQ(chain[1].rgba[4], 25);       // (10 + 20 + 30 + 41 + 2) / 4
  EXPECT_EQ(chain[1].rgba[5], 26);       // the next channel, each value one more
  EXPECT_EQ(chain[2].width, 1);
  EXPECT_EQ(chain[2].height, 1);
  EXPECT_EQ(chain[2].rgba[0], 14);       // (2 + 25 + 2 + 25 + 2) / 4, the last row repeated

  const art::Image meadow = art::GenerateTexture(Texture(ShippedRecipe(kMeadow)));
  EXPECT_EQ(art::MipChain(meadow).size(), 9u);  // 256, 128, …, 1
  // The buffer has the right size, 3 × 2 × 4 = 24 bytes, so it is the width of 3, not a power of
  // two, that yields an empty chain.
  EXPECT_TRUE(art::MipChain(art::Image{3, 2, std::vector<std::uint8_t>(24)}).empty());
}

// --- The rock ---

TEST_F(ArtTest, TheGlbReadsBackWithTheMeshCountsAndBounds) {
  for (int subdivisions : {0, 2, 4}) {
    SCOPED_TRACE("subdivisions " + std::to_string(subdivisions));
    json doc = ShippedRecipe(kRock);
    doc["subdivisions"] = subdivisions;
    const art::RockRecipe recipe = Rock(doc);
    const std::vector<std::uint8_t> glb = art::BakeRock(recipe);

    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    ASSERT_TRUE(loader.LoadBinaryFromMemory(&model, &error, &warning, glb.data(), static_cast<unsigned>(glb.size())))
        << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].primitives.size(), 1u);
    const tinygltf::Primitive& primitive = model.meshes[0].primitives[0];
    // An icosahedron has 12 vertices and 20 faces, and a subdivision splits a face into four: 162
    // vertices and 320 triangles at 2, 2562 and 5120 at 4. The count holds only if neighbouring
    // faces share their vertices.
    const std::size_t vertices = 10 * (std::size_t{1} << (2 * subdivisions)) + 2;
    const std::size_t triangles = 20 * (std::size_t{1} << (2 * subdivisions));
    for (const char* attribute : {"POSITION", "NORMAL", "COLOR_0"})
      EXPECT_EQ(model.accessors[primitive.attributes.at(attribute)].count, vertices) << attribute;
    const tinygltf::Accessor& indexAccessor = model.accessors[primitive.indices];
    ASSERT_EQ(indexAccessor.count, triangles * 3);
    // Fatal, because the bytes are read below as 16-bit numbers. The largest mesh here, 2562
    // vertices, fits that range easily.
    ASSERT_EQ(indexAccessor.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);

    // The positions as written, read through the accessor's view.
    auto bytesOf = [&](const tinygltf::Accessor& a) {
      const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
      return model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset;
    };
    const tinygltf::Accessor& positionAccessor = model.accessors[primitive.attributes.at("POSITION")];
    // Read as tightly packed, three floats to a vertex. The view's stride is not consulted, so
    // interleaving the attributes in the writer would need a change here too.
    const auto* positions = reinterpret_cast<const float*>(bytesOf(positionAccessor));
    const auto* normals = reinterpret_cast<const float*>(bytesOf(model.accessors[primitive.attributes.at("NORMAL")]));
    const auto* indices = reinterpret_cast<const std::uint16_t*>(bytesOf(indexAccessor));
    // The bounds start inside out, so the first vertex replaces both.
    rl::Vector3 low(1e9f), high(-1e9f);
    int outward = 0;
    for (std::size_t i = 0; i < vertices; ++i) {
      const rl::Vector3 p(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
      const rl::Vector3 normal(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
      low = glm::min(low, p);
      high = glm::max(high, p);
      EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
      outward += glm::dot(normal, p) > 0;
      // Within the displaced ball: radius × (1 ± amplitude), squashed in height.
      const float reach = glm::length(rl::Vector3(p.x, p.y / recipe.squash, p.z));
      EXPECT_GE(reach, recipe.radius * (1 - recipe.amplitude) - 1e-4f);
      EXPECT_LE(reach, recipe.radius * (1 + recipe.amplitude) + 1e-4f);
    }
    // One vertex in ten may have a normal tilted past the side by the displacement. In integers
    // that asks for 10 of 12 at subdivision 0 and 2305 of 2562 at 4.
    EXPECT_GE(outward, static_cast<int>(vertices * 9 / 10)) << "smooth normals point out of the rock";
    // Fatal, since the loop below indexes all three components.
    ASSERT_EQ(positionAccessor.minValues.size(), 3u);
    ASSERT_EQ(positionAccessor.maxValues.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(static_cast<float>(positionAccessor.minValues[k]), low[k]);
      EXPECT_FLOAT_EQ(static_cast<float>(positionAccessor.maxValues[k]), high[k]);
    }

    // Every index names a vertex, and the triangles face outwards (counter-clockwise from
    // outside): the signed volume they enclose is positive and near the ball's.
    double volume = 0;
    for (std::size_t t = 0; t < triangles; ++t) {
      rl::Vector3 corner[3];
      for (int c = 0; c < 3; ++c) {
        const std::uint16_t v = indices[3 * t + c];
        // Checked before use, as the index goes straight into the raw position data.
        ASSERT_LT(v, vertices);
        corner[c] = {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]};
      }
      // Signed volume of the tetrahedron from the origin to this triangle. A triangle wound the
      // other way subtracts its share, so a mesh turned inside out sums to a negative volume.
      volume += glm::dot(corner[0], glm::cross(corner[1], corner[2])) / 6.0;
    }
    // Squashing one axis scales a sphere's volume by the same factor. The limits below are wide
    // because a coarse mesh fills much less than the ball: a plain icosahedron holds about 0.61 of
    // its sphere, before displacement.
    const double ball = 4.0 / 3.0 * 3.14159265 * std::pow(recipe.radius, 3) * recipe.squash;
    EXPECT_GT(volume, 0.3 * ball);
    EXPECT_LT(volume, 2.0 * ball);
  }
}

TEST_F(ArtTest, TheRocksTrianglesAreInVertexCacheOrder) {
  // Vertices sent per triangle through a 16-entry cache: about 0.9 in the order the faces are
  // split, under 0.7 once ordered.
  json doc = ShippedRecipe(kRock);
  doc["subdivisions"] = 4;
  const art::Mesh mesh = art::GenerateRock(Rock(doc));
  const meshopt_VertexCacheStatistics cache =
      meshopt_analyzeVertexCache(mesh.indices.data(), mesh.indices.size(), mesh.positions.size(), 16, 0, 0);
  // acmr is vertices transformed per triangle. With 2562 vertices and 5120 triangles it cannot go
  // below about 0.5, and 0.8 falls between the ordered and unordered figures above.
  EXPECT_LT(cache.acmr, 0.8f);
}

// --- The cache ---

TEST_F(ArtTest, TheCacheMakesAFileOnceAndReusesIt) {
  art::Cache cache(dir / "cache");
  const art::TextureRecipe recipe = Texture(ShippedRecipe(kMeadow));
  int made = 0;
  // Counts its calls through the captured reference, which shows whether Get baked the file or
  // reused it.
  const art::Cache::Generate generate = [&] {
    ++made;
    return art::BakeTexture(recipe);
  };
  std::string error;
  const auto first = cache.Get("texture", art::kTextureGeneratorVersion, recipe.canonical, "png", generate, &error);
  ASSERT_TRUE(first) << error;
  const auto second = cache.Get("texture", art::kTextureGeneratorVersion, recipe.canonical, "png", generate, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(made, 1);
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(first->parent_path(), dir / "cache");
  std::ifstream in(*first, std::ios::binary);
  // istreambuf_iterator takes raw bytes and skips no whitespace. The extra parentheses keep the
  // line from being parsed as a function declaration.
  const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Bakes directly and not through generate, so the counter stays at 1 for the version check that
  // follows.
  EXPECT_EQ(stored, art::BakeTexture(recipe));

  // A new generator version is a new file; the old one is left for other builds.
  const auto next = cache.Get("texture", art::kTextureGeneratorVersion + 1, recipe.canonical, "png", generate, &error);
  ASSERT_TRUE(next) << error;
  EXPECT_EQ(made, 2);
  EXPECT_NE(*next, *first);
  // Only the two finished files: no temporary is left behind.
  int files = 0;
  // The walk does not enter subfolders; that is enough because the cache puts its files directly
  // in its folder, as checked for the first one.
  for (const auto& entry : fs::directory_iterator(dir / "cache")) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
  }
  EXPECT_EQ(files, 2);
}

TEST_F(ArtTest, TheCacheRefusesAFolderItCannotMake) {
  // A folder cannot be made beneath an ordinary file, whatever rights the test runs with, so the
  // failure does not depend on permissions.
  std::ofstream(dir / "plain") << "a file, not a folder";
  art::Cache cache(dir / "plain" / "art");
  std::string error;
  int made = 0;
  EXPECT_FALSE(cache.Get("rock", 1, "{}", "glb", [&] { ++made; return std::vector<std::uint8_t>{1}; }, &error));
  EXPECT_EQ(error.rfind((dir / "plain" / "art").string() + ": cannot be made", 0), 0u) << error;
  // The folder has to be tried before the generator runs, so no bake is spent on a file that
  // cannot be stored.
  EXPECT_EQ(made, 0);
}

TEST_F(ArtTest, TheCacheFolderFollowsTheUsersCacheHome) {
  const char* savedXdg = std::getenv("XDG_CACHE_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied into strings because setenv and unsetenv may invalidate what getenv returned. The
  // optional keeps a variable that was unset apart from one that was empty, so the end of the test
  // can restore either state.
  const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/x/cache", "/h", "/x/cache/ridgeline/art"},
      {nullptr, "/h", "/h/.cache/ridgeline/art"},
      {"relative", "/h", "/h/.cache/ridgeline/art"},  // a relative cache home is ignored
  };
  for (const Case& c : cases) {
    if (c.xdg) ::setenv("XDG_CACHE_HOME", c.xdg, 1);
    else ::unsetenv("XDG_CACHE_HOME");
    ::setenv("HOME", c.home, 1);
    // The folder has to be worked out from the environment at each call; a result kept from the
    // first case would fail the second. EXPECT lets the test go on after a mismatch and reach the
    // lines that restore the variables.
    EXPECT_EQ(art::Cache::DefaultFolder(), fs::path(c.folder));
  }
  if (xdg) ::setenv("XDG_CACHE_HOME", xdg->c_str(), 1);
  else ::unsetenv("XDG_CACHE_HOME");
  if (home) ::setenv("HOME", home->c_str(), 1);
  else ::unsetenv("HOME");
}

}  // namespace
