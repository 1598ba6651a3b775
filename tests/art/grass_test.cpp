// The grass generator: the same recipe makes the same bytes, one changed value makes others, a
// bad recipe is refused with file and key, and the tufts are what the grass pass relies on
// (a few dozen triangles, both sides of every blade facing the way they are wound, the sway
// weight 0 at the roots and 1 at the tips, a sparser far level).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "art/Cache.h"
#include "art/Grass.h"
#include "art/Models.h"
#include "content/DesignerData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kShipped[] = {"meadow", "flowers", "autumn", "snow_stalks"};

json ShippedGrass(const std::string& name) {
  std::ifstream in(content::DefaultAssetsDir() + "/art/grass/" + name + ".json");
  return json::parse(in);
}

std::string Digest(const std::vector<std::uint8_t>& bytes) {
  return art::HexDigest(art::Fnv1a64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

class GrassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("rl_grass_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const json& doc) {
    const std::string file = (dir / "tuft.json").string();
    std::ofstream(file) << doc.dump(2);
    return file;
  }
  art::GrassRecipe Recipe(const json& doc) {
    std::string error;
    auto recipe = art::ReadGrassRecipe(Write(doc), &error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(art::GrassRecipe{});
  }
  fs::path dir;
};

// --- The same recipe, the same bytes ---

TEST_F(GrassTest, TheShippedTuftsBakeToTheSameBytesEveryTime) {
  // The digests at generator version 1. A change here means every player's cached grass is
  // made again: bump kGrassGeneratorVersion with it.
  const std::map<std::string, std::string> digests = {
      {"meadow", "dd94a5ad13909dd2"}, {"flowers", "58a596f0066a0a4f"}, {"autumn", "fe1f4e74b874c631"}, {"snow_stalks", "eb8ae7abd22f164b"}};
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    const art::GrassRecipe recipe = Recipe(ShippedGrass(name));
    const std::vector<std::uint8_t> glb = art::BakeGrass(recipe);
    EXPECT_EQ(art::BakeGrass(recipe), glb);
    EXPECT_EQ(Digest(glb), digests.at(name));
  }
}

TEST_F(GrassTest, ARecipeChangedInOneValueMakesADifferentTuft) {
  struct Case {
    const char* key;
    json value;
  };
  const Case cases[] = {
      {"/seed", 4},
      {"/blades", 4},
      {"/lean", 0.2},
      {"/tips/0", {0.1, 0.9, 0.1}},
      {"/root", {0.1, 0.1, 0.1}},
      {"/flowers/colors/0", {0.1, 0.2, 0.9}},
      {"/flowers/count", 1},
  };
  const json shipped = ShippedGrass("flowers");
  const art::GrassRecipe original = Recipe(shipped);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    json changed = shipped;
    changed[json::json_pointer(c.key)] = c.value;
    const art::GrassRecipe recipe = Recipe(changed);
    EXPECT_NE(art::BakeGrass(recipe), art::BakeGrass(original));
    EXPECT_NE(recipe.canonical, original.canonical);
  }
}

// --- Bad recipes ---

TEST_F(GrassTest, ABadRecipeIsRefusedWithFileAndKey) {
  struct Case {
    const char* key;              // a JSON pointer into the shipped "flowers" recipe
    std::optional<json> value;    // nullopt: the key is removed
    const char* message;          // what follows "FILE: "
  };
  const Case cases[] = {
      {"/blades", std::nullopt, "blades: missing key"},
      {"/blades", 0, "blades:"},
      {"/segments", 5, "segments:"},
      {"/height", "tall", "height: expected a number"},
      {"/width", 0.0, "width:"},
      {"/tips", json::array(), "tips: expected at least 1"},
      {"/tips/1", json{0.5, 2.0, 0.1}, "tips[1]"},
      {"/colour", json{0, 0, 0}, "colour: unknown key"},
      {"/flowers/count", 7, "flowers.count:"},
      {"/flowers/colors", std::nullopt, "flowers.colors: missing key"},
      {"/flowers/petals", 5, "flowers.petals: unknown key"},
      // 10 blades of 4 rows and 2 flowers: 10·14 + 2·(14 + 8) triangles, too many to draw by the thousand.
      {"/segments", 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    json doc = ShippedGrass("flowers");
    const json::json_pointer key(c.key);
    if (c.value) doc[key] = *c.value;
    else doc[key.parent_pointer()].erase(key.back());
    std::string message = c.message ? c.message : "";
    if (!c.message) {
      doc["blades"] = 10;
      message = "blades: the tuft would have 184 triangles, more than 100";
    }
    const std::string file = Write(doc);
    std::string error;
    EXPECT_FALSE(art::ReadGrassRecipe(file, &error).has_value());
    EXPECT_EQ(error.rfind(file + ": " + message, 0), 0u) << error;
    // The model table reads the folder through the same check.
    const art::ModelGenerator* generator = art::FindModelGenerator("grass");
    ASSERT_NE(generator, nullptr);
    std::string tableError;
    EXPECT_FALSE(art::ReadModelRecipe(*generator, file, &tableError).has_value());
    EXPECT_EQ(tableError, error);
  }
}

// --- The tuft ---

TEST_F(GrassTest, TheShippedTuftsAreSmallTwoSidedAndSwayAtTheirTips) {
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    const art::GrassRecipe recipe = Recipe(ShippedGrass(name));
    const std::vector<art::Lod> levels = art::GenerateGrass(recipe);
    ASSERT_EQ(levels.size(), 2u);
    const art::Mesh& mesh = levels[0].mesh;
    const std::size_t triangles = mesh.indices.size() / 3;
    EXPECT_GE(triangles, 20u);
    EXPECT_LE(triangles, static_cast<std::size_t>(art::kMostTuftTriangles));
    EXPECT_EQ(static_cast<int>(triangles), art::TuftTriangles(recipe));

    // Every triangle's corners lean the way its winding faces: seen from the side its normals
    // point to, it winds counter-clockwise, so a culled pass shows each side lit as it should.
    for (std::size_t t = 0; t < triangles; ++t) {
      const std::uint32_t a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1], c = mesh.indices[3 * t + 2];
      const rl::Vector3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      const rl::Vector3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
      EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t;
    }
    // Both sides of every blade and stalk: each of their triangles has a twin on the same
    // corners wound the other way. Only the flower heads are closed without twins.
    std::map<std::array<float, 9>, int> wound;
    auto key = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      std::array<float, 9> k{};
      const std::uint32_t corners[3] = {a, b, c};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) k[3 * i + j] = mesh.positions[corners[i]][j];
      return k;
    };
    for (std::size_t t = 0; t < triangles; ++t) {
      const std::uint32_t a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1], c = mesh.indices[3 * t + 2];
      ++wound[key(a, b, c)];
      ++wound[key(b, c, a)];
      ++wound[key(c, a, b)];
    }
    int twinned = 0;
    for (std::size_t t = 0; t < triangles; ++t) {
      const std::uint32_t a = mesh.indices[3 * t], b = mesh.indices[3 * t + 1], c = mesh.indices[3 * t + 2];
      twinned += wound.count(key(a, c, b)) > 0;
    }
    EXPECT_EQ(twinned, static_cast<int>(triangles) - recipe.flowers * art::kFlowerHeadTriangles);

    // The sway weight: 0 at the roots on the ground, 1 at the highest tip, never outside [0, 1],
    // and rising with height along the tuft.
    float highest = -1, rootAlpha = 0, tipAlpha = 0;
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
      const float alpha = mesh.colors[v].w;
      EXPECT_GE(alpha, 0.0f);
      EXPECT_LE(alpha, 1.0f);
      if (mesh.positions[v].y < 1e-5f) rootAlpha = std::max(rootAlpha, alpha);
      if (mesh.positions[v].y > highest) highest = mesh.positions[v].y, tipAlpha = alpha;
      EXPECT_GE(mesh.positions[v].y, -1e-5f) << "nothing below the roots";
    }
    EXPECT_EQ(rootAlpha, 0.0f);
    EXPECT_EQ(tipAlpha, 1.0f);
    EXPECT_NEAR(mesh.low.y, 0.0f, 1e-5f);
    EXPECT_GT(mesh.high.y, 0.5f * recipe.height);
    EXPECT_LT(mesh.high.y, 2.0f * recipe.height);

    // The far level: fewer triangles, drawn from the distance the pass expects.
    EXPECT_LT(levels[1].mesh.indices.size(), mesh.indices.size());
    EXPECT_EQ(levels[1].distance, art::kGrassFarDistance);
  }
}

TEST_F(GrassTest, TheGlbReadsBackWithBothLevels) {
  const art::GrassRecipe recipe = Recipe(ShippedGrass("meadow"));
  const std::vector<art::Lod> made = art::GenerateGrass(recipe);
  std::string error;
  const auto read = art::DecodeModelGlb(art::BakeGrass(recipe), &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ((*read)[i].mesh.indices, made[i].mesh.indices);
    EXPECT_EQ((*read)[i].mesh.colors, made[i].mesh.colors) << "the sway weight survives the file";
    EXPECT_EQ((*read)[i].distance, made[i].distance);
  }
}

}  // namespace
