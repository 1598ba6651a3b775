// The tree generator and the covered rocks: a recipe makes the same file every time and another
// file when it changes, a bad recipe is refused with file and key, the levels shrink and stay in
// the nearest one's box, the sway weight rises from the rooted foot to the free tips, the trunk
// is one smooth surface, and snow and lichen lie on a rock's top. And the scenery drawn with the
// generated models keeps exactly the colliders of the plain one.

#include <gtest/gtest.h>
#include <meshoptimizer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "art/Cache.h"
#include "art/Gltf.h"
#include "art/Models.h"
#include "art/Rock.h"
#include "art/Tree.h"
#include "content/ArtLibrary.h"
#include "content/DesignerData.h"
#include "content/Scenery.h"
#include "platform/physics/Collider.h"
#include "platform/render/Rendering.h"
#include "support/EmptySceneTest.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kTrees[] = {"pine", "snowy_pine", "broadleaf", "autumn_gold", "autumn_red",
                              "frosted_broadleaf", "birch", "bush", "snowy_bush"};

json ShippedRecipe(const std::string& name) {
  std::ifstream in(content::DefaultAssetsDir() + "/art/" + name + ".json");
  return json::parse(in);
}

art::TreeRecipe Tree(const json& doc) { return art::ParseTreeRecipe(rl::data::Value(doc, "")); }
art::RockRecipe Rock(const json& doc) { return art::ParseRockRecipe(rl::data::Value(doc, "")); }

std::string Digest(const std::vector<std::uint8_t>& bytes) {
  return art::HexDigest(art::Fnv1a64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::vector<std::uint8_t> Bake(const art::TreeRecipe& recipe) {
  return art::EncodeModelGlb(art::GenerateTree(recipe), "tree", "ridgeline tree generator " + std::to_string(art::kTreeGeneratorVersion));
}

class TreeArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("rl_tree_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const json& doc) {
    std::ofstream((dir / name).string()) << doc.dump(2);
    return (dir / name).string();
  }
  fs::path dir;
};

// --- The same recipe, the same bytes ---

TEST_F(TreeArtTest, TheShippedTreesBakeToTheSameBytesEveryTime) {
  // The pine's file at tree generator version 1: a change here means every player's cached
  // trees are made again, so bump the version with it.
  const std::vector<std::uint8_t> pine = Bake(Tree(ShippedRecipe("trees/pine")));
  EXPECT_EQ(Digest(pine), "de264d5d2103ebc0");
  for (const char* name : kTrees) {
    SCOPED_TRACE(name);
    const art::TreeRecipe recipe = Tree(ShippedRecipe(std::string("trees/") + name));
    EXPECT_EQ(Bake(recipe), Bake(recipe));
  }
}

TEST_F(TreeArtTest, ATreeRecipeChangedInOneValueMakesADifferentFile) {
  const struct {
    const char* key;
    json value;
  } cases[] = {
      {"/seed", 4},
      {"/trunk/color", {0.3, 0.25, 0.18}},
      {"/whorls/count", 5},
      {"/whorls/droop", 0.5},
      {"/clusters/color", {0.2, 0.3, 0.15}},
      {"/clusters/snow", {{"color", {1, 1, 1}}, {"above", 0.4}}},
      {"/levels/2", 250},
  };
  const json shipped = ShippedRecipe("trees/pine");
  const std::vector<std::uint8_t> before = Bake(Tree(shipped));
  art::Cache cache(dir / "cache");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    json changed = shipped;
    changed[json::json_pointer(c.key)] = c.value;
    const art::TreeRecipe recipe = Tree(changed);
    EXPECT_NE(Bake(recipe), before);
    EXPECT_NE(cache.PathFor("tree", 1, recipe.canonical, "glb"), cache.PathFor("tree", 1, Tree(shipped).canonical, "glb"));
  }
}

// --- Bad recipes ---

TEST_F(TreeArtTest, ABadTreeOrRockRecipeIsRefusedWithFileAndKey) {
  struct Case {
    const char* recipe;
    const char* key;            // a JSON pointer into the shipped recipe
    std::optional<json> value;  // nullopt: the key is removed
    const char* message;        // what follows "FILE: "
  };
  const Case cases[] = {
      {"trees/pine", "/trunk", std::nullopt, "trunk: missing key"},
      {"trees/pine", "/trunk/radius", 0.5, "trunk.radius:"},
      {"trees/pine", "/trunk/bark", json{1}, "trunk.bark: unknown key"},
      {"trees/birch", "/trunk/marks/frequency", 0, "trunk.marks.frequency:"},
      {"trees/pine", "/whorls/branches", 12, "whorls.branches:"},
      {"trees/pine", "/whorls/to", 0.1, "whorls.to: expected at least \"from\""},
      {"trees/pine", "/whorls/length", json{0.2}, "whorls.length:"},
      {"trees/broadleaf", "/limbs/rise", 120, "limbs.rise:"},
      {"trees/pine", "/clusters/shape", "star", "clusters.shape: expected \"cone\" or \"blob\""},
      {"trees/pine", "/clusters/size/1", "small", "clusters.size[1]: expected a number"},
      {"trees/snowy_pine", "/clusters/snow/above", std::nullopt, "clusters.snow.above: missing key"},
      {"trees/pine", "/levels", json{35, 80}, "levels:"},
      {"trees/pine", "/levels/2", 50, "levels[2]: expected distances rising"},
      {"meshes/mossy", "/cover/kind", "moss", "cover.kind: expected \"lichen\" or \"snow\""},
      {"meshes/mossy", "/cover/frequency", std::nullopt, "cover.frequency: missing key"},
      {"meshes/snowy_boulder", "/cover/amount", 2, "cover.amount:"},
      {"meshes/snowy_boulder", "/cover/frequency", 3, "cover.frequency: only lichen"},
  };
  // With neither whorls nor limbs, a tree must have a cluster on top.
  json bare = ShippedRecipe("trees/pine");
  bare.erase("whorls");
  bare["clusters"]["top"] = 0;
  const std::string bareFile = Write("bare.json", bare);
  std::string error;
  EXPECT_FALSE(art::ReadTreeRecipe(bareFile, &error));
  EXPECT_EQ(error.rfind(bareFile + ": clusters.top: a tree needs at least one cluster", 0), 0u) << error;

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.recipe) + " " + c.key);
    json doc = ShippedRecipe(c.recipe);
    const json::json_pointer key(c.key);
    if (c.value) doc[key] = *c.value;
    else doc[key.parent_pointer()].erase(key.back());
    const std::string file = Write("bad.json", doc);
    const bool tree = std::string(c.recipe).starts_with("trees/");
    error.clear();
    const bool read = tree ? art::ReadTreeRecipe(file, &error).has_value() : art::ReadRockRecipe(file, &error).has_value();
    EXPECT_FALSE(read);
    EXPECT_EQ(error.rfind(file + ": " + c.message, 0), 0u) << error;
    // The library's table reads the folder the same way.
    const art::ModelGenerator* generator = art::FindModelGenerator(tree ? "trees" : "meshes");
    ASSERT_NE(generator, nullptr);
    std::string tableError;
    EXPECT_FALSE(art::ReadModelRecipe(*generator, file, &tableError));
    EXPECT_EQ(tableError, error);
  }
}

// --- Levels ---

int Triangles(const art::Mesh& mesh) { return static_cast<int>(mesh.indices.size() / 3); }

TEST_F(TreeArtTest, EveryTreesLevelsShrinkAndStayInTheNearestLevelsBox) {
  for (const char* name : kTrees) {
    SCOPED_TRACE(name);
    const std::vector<art::Lod> lods = art::GenerateTree(Tree(ShippedRecipe(std::string("trees/") + name)));
    ASSERT_EQ(lods.size(), 4u);
    const art::Mesh& near = lods[0].mesh;
    EXPECT_GE(Triangles(near), std::string(name).find("bush") != std::string::npos ? 600 : 1500);
    EXPECT_LE(Triangles(near), 3500);
    EXPECT_LT(Triangles(lods[1].mesh), Triangles(near) * 45 / 100) << "about a third";
    EXPECT_LT(Triangles(lods[2].mesh), Triangles(near) * 15 / 100) << "about a tenth";
    EXPECT_LE(Triangles(lods[3].mesh), 40) << "the impostor is a handful of cards";
    EXPECT_GT(Triangles(lods[3].mesh), 0);
    EXPECT_EQ(lods[0].distance, 0);
    // Unit height with the foot on the origin, and every level inside the nearest one's box.
    EXPECT_NEAR(near.low.y, 0, 1e-5f);
    EXPECT_NEAR(near.high.y, 1, 1e-5f);
    for (std::size_t i = 1; i < lods.size(); ++i) {
      EXPECT_GT(lods[i].distance, lods[i - 1].distance);
      for (const rl::Vector3& p : lods[i].mesh.positions)
        for (int k = 0; k < 3; ++k) {
          EXPECT_GE(p[k], near.low[k] - 1e-5f) << "level " << i;
          EXPECT_LE(p[k], near.high[k] + 1e-5f) << "level " << i;
        }
    }
    // Every level is a closed list of triangles over its own vertices, in the vertex cache's order.
    for (const art::Lod& lod : lods) {
      const art::Mesh& mesh = lod.mesh;
      ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
      ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
      for (const std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    }
    const meshopt_VertexCacheStatistics cache =
        meshopt_analyzeVertexCache(near.indices.data(), near.indices.size(), near.positions.size(), 16, 0, 0);
    EXPECT_LT(cache.acmr, 0.8f);
  }
}

TEST_F(TreeArtTest, TheModelFileReadsBackWithEveryLevelAndItsDistance) {
  const std::vector<art::Lod> lods = art::GenerateTree(Tree(ShippedRecipe("trees/broadleaf")));
  const art::ModelGenerator* generator = art::FindModelGenerator("trees");
  ASSERT_NE(generator, nullptr);
  std::string error;
  const std::optional<std::vector<art::Lod>> read = art::DecodeModelGlb(Bake(Tree(ShippedRecipe("trees/broadleaf"))), &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), lods.size());
  for (std::size_t i = 0; i < lods.size(); ++i) {
    EXPECT_EQ((*read)[i].distance, lods[i].distance);
    EXPECT_EQ((*read)[i].mesh.indices, lods[i].mesh.indices);
  }
}

// --- Sway and smoothness ---

// The radius of the trunk's foot: its ring of vertices on the ground, near the axis.
float FootRadius(const art::Mesh& mesh) {
  float radius = 0;
  for (const rl::Vector3& p : mesh.positions)
    if (p.y < 1e-5f && glm::length(rl::Vector2(p.x, p.z)) < 0.08f) radius = std::max(radius, glm::length(rl::Vector2(p.x, p.z)));
  return radius;
}

TEST_F(TreeArtTest, TheSwayIsNothingAtTheFootAndHighestAtTheOuterTips) {
  for (const char* name : kTrees) {
    SCOPED_TRACE(name);
    const art::Mesh near = art::GenerateTree(Tree(ShippedRecipe(std::string("trees/") + name)))[0].mesh;
    const float foot = FootRadius(near) * 1.01f;
    float reach = 0;
    for (const rl::Vector3& p : near.positions) reach = std::max(reach, glm::length(rl::Vector2(p.x, p.z)));
    float highest = 0, highestOut = 0, inner = 0, outer = 0;
    int innerCount = 0, outerCount = 0, feet = 0;
    for (std::size_t i = 0; i < near.positions.size(); ++i) {
      const rl::Vector3 p = near.positions[i];
      const float sway = near.colors[i].w, out = glm::length(rl::Vector2(p.x, p.z));
      EXPECT_GE(sway, 0);
      EXPECT_LE(sway, 1);
      if (p.y < 1e-5f && out < foot) {
        EXPECT_EQ(sway, 0) << "the trunk's foot is rooted";
        ++feet;
      }
      if (sway > highest) {
        highest = sway;
        highestOut = out;
      }
      if (out < 0.3f * reach && p.y < 0.5f) inner += sway, ++innerCount;
      if (out > 0.7f * reach) outer += sway, ++outerCount;
    }
    EXPECT_GT(feet, 3);
    EXPECT_GT(highest, 0.9f);
    EXPECT_GT(highestOut, 0.7f * reach) << "the freest vertex is out at the crown's edge";
    ASSERT_GT(innerCount, 0);
    ASSERT_GT(outerCount, 0);
    EXPECT_GT(outer / outerCount, inner / innerCount + 0.3f);
  }
}

TEST_F(TreeArtTest, TheTrunkIsOneSmoothSurfaceFacingOut) {
  // The trunk's vertices (near the axis, below the lowest limb; the pine without its whorls,
  // whose clusters hang down round the trunk) each stand at their own place:
  // a ring shares its vertices between neighbouring faces, so the normals are smooth; they point
  // away from the axis, as faces wound counter-clockwise from outside give them.
  for (const char* name : {"pine", "broadleaf", "birch"}) {
    SCOPED_TRACE(name);
    json doc = ShippedRecipe(std::string("trees/") + name);
    doc.erase("whorls");
    const art::Mesh near = art::GenerateTree(Tree(doc))[0].mesh;
    const float foot = FootRadius(near) * 1.01f;
    std::set<std::tuple<float, float, float>> places;
    int trunk = 0;
    for (std::size_t i = 0; i < near.positions.size(); ++i) {
      const rl::Vector3 p = near.positions[i];
      if (p.y > 0.18f || glm::length(rl::Vector2(p.x, p.z)) > foot) continue;
      ++trunk;
      places.insert({p.x, p.y, p.z});
      const rl::Vector3 n = near.normals[i];
      EXPECT_GT(glm::dot(rl::Vector2(n.x, n.z), glm::normalize(rl::Vector2(p.x, p.z))), 0.9f) << "at height " << p.y;
    }
    EXPECT_GE(trunk, 16);
    EXPECT_EQ(places.size(), static_cast<std::size_t>(trunk)) << "a seam or a split vertex";
  }
}

// --- Rock cover ---

TEST_F(TreeArtTest, SnowAndLichenLieOnTheRocksTop) {
  // The same rock bare and covered: snow whitens the faces turned up and none turned down;
  // lichen changes some of the top and nothing underneath.
  struct Case {
    const char* recipe;
    bool snow;
  };
  for (const Case c : {Case{"meshes/snowy_boulder", true}, Case{"meshes/mossy", false}}) {
    SCOPED_TRACE(c.recipe);
    const json covered = ShippedRecipe(c.recipe);
    json bare = covered;
    bare.erase("cover");
    const art::RockRecipe recipe = Rock(covered);
    const art::Mesh a = art::GenerateRock(Rock(bare)), b = art::GenerateRock(recipe);
    ASSERT_EQ(a.positions, b.positions) << "the cover changes colours only";
    int topChanged = 0, top = 0;
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
      const bool changed = glm::length(rl::Vector3(b.colors[i]) - rl::Vector3(a.colors[i])) > 0.02f;
      if (b.normals[i].y < -0.2f) {
        EXPECT_FALSE(changed) << "cover underneath at " << i;
      }
      if (b.normals[i].y > 0.8f) {
        ++top;
        topChanged += changed;
        if (c.snow) {
          EXPECT_GT(b.colors[i].x, 0.7f) << "snow on a level top";
        }
      }
    }
    ASSERT_GT(top, 0);
    if (c.snow) EXPECT_EQ(topChanged, top);
    else {
      EXPECT_GT(topChanged, 0);
      EXPECT_LT(topChanged, top) << "lichen grows in patches";
    }
  }
}

// --- The scenery with and without the drawn models ---

class DrawnSceneryTest : public EmptySceneTest {
 protected:
  // Every collider under a model root: the root's path, the shape's kind and values.
  using Shapes = std::vector<std::tuple<std::string, std::string, rl::Vector3, std::vector<float>>>;
  static Shapes CollidersOf(const rl::Transform& top) {
    Shapes shapes;
    auto visit = [&](const rl::Transform& t, const std::string& path, auto& self) -> void {
      for (const rl::Collider* collider : t.gameObject().GetComponents<rl::Collider>()) {
        std::vector<float> values;
        std::string kind = "collider";
        if (const auto* sphere = dynamic_cast<const rl::SphereCollider*>(collider)) kind = "sphere", values = {sphere->radius};
        if (const auto* capsule = dynamic_cast<const rl::CapsuleCollider*>(collider))
          kind = "capsule", values = {capsule->radius, capsule->height};
        shapes.emplace_back(path, kind, rl::Vector3(t.localToWorldMatrix() * rl::Vector4(collider->center, 1)), values);
      }
      for (const rl::Transform* child : t.children()) self(*child, path + "/" + child->gameObject().name, self);
    };
    visit(top, top.gameObject().name, visit);
    return shapes;
  }
};

TEST_F(DrawnSceneryTest, TheDrawnModelsKeepThePlainModelsCollidersAndBushesStopNothing) {
  // Drawn art is made for a window; a test may ask for it (into a cache of its own) by saying a
  // window draws.
  const fs::path cache = fs::temp_directory_path() / ("rl_tree_cache_" + std::to_string(::getpid()));
  const char* savedXdg = std::getenv("XDG_CACHE_HOME");
  const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::string error;
  ASSERT_TRUE(content::LoadArtRecipes(content::DefaultAssetsDir(), &error)) << error;

  rl::TerrainShape shape;
  shape.resolution = 65;
  const rl::Terrain& terrain = *content::AddTerrain(world(), shape, rl::TerrainColours::Grassland(), 9)->GetComponent<rl::Terrain>();
  // What a build made, read before it is taken down for the next.
  struct Built {
    Shapes shapes;
    std::map<std::string, int> drawnModels;
    std::map<rl::MaterialKind, int> materials;
    int bushes = 0, plainParts = 0, lodless = 0;
  };
  auto build = [&](bool drawn) {
    rl::WindowDraws() = drawn;
    EXPECT_EQ(content::ArtDrawn(), drawn);
    rl::GameObject* top = world().CreateObject("Models");
    for (const content::Season season : {content::Season::Summer, content::Season::Autumn, content::Season::Winter}) {
      for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const rl::Vector3 at{static_cast<float>(seed) * 10, 0, static_cast<float>(season) * 10};
        content::BuildPine(world(), &top->transform(), at, 11, seed, season);
        content::BuildBroadleaf(world(), &top->transform(), at + rl::Vector3(0, 0, 40), 9, seed, season);
        content::BuildRock(world(), &top->transform(), at + rl::Vector3(0, 0, 80), 1.8f, seed, season);
      }
      content::ScatterSpec plan;
      plan.pines = 12;
      plan.broadleaves = 6;
      plan.rocks = 8;
      plan.season = season;
      content::Scatter(world(), terrain, plan, 40 + static_cast<std::uint32_t>(season));
    }
    rl::WindowDraws() = false;
    rl::GameObject* scenery = world().FindAny("Scenery");
    Built made;
    for (const rl::GameObject* root : {top, scenery}) {
      Shapes shapes = CollidersOf(root->transform());
      made.shapes.insert(made.shapes.end(), shapes.begin(), shapes.end());
      auto visit = [&](const rl::Transform& t, auto& self) -> void {
        const rl::GameObject& object = t.gameObject();
        if (object.name == "Bush") {
          ++made.bushes;
          EXPECT_TRUE(CollidersOf(t).empty()) << "a bush stops a shot";
        }
        if (const auto* renderer = object.GetComponent<rl::MeshRenderer>()) {
          if (renderer->mesh->name.find('/') == std::string::npos) {
            ++made.plainParts;
          } else {
            ++made.drawnModels[renderer->mesh->name];
            ++made.materials[renderer->material];
            made.lodless += renderer->mesh->name.starts_with("trees/") && renderer->lods.size() != 3;
          }
        }
        for (const rl::Transform* child : t.children()) self(*child, self);
      };
      visit(root->transform(), visit);
    }
    world().Destroy(top);
    world().Destroy(scenery);
    Frames(1);
    return made;
  };
  const Built plain = build(false);
  const Built drawn = build(true);
  if (xdg) ::setenv("XDG_CACHE_HOME", xdg->c_str(), 1);
  else ::unsetenv("XDG_CACHE_HOME");
  fs::remove_all(cache);

  // The same colliders, on the same roots, in the same places.
  const Shapes& a = plain.shapes;
  const Shapes& b = drawn.shapes;
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(std::get<0>(a[i]), std::get<0>(b[i]));
    EXPECT_EQ(std::get<1>(a[i]), std::get<1>(b[i]));
    EXPECT_EQ(std::get<2>(a[i]), std::get<2>(b[i])) << std::get<0>(a[i]);
    EXPECT_EQ(std::get<3>(a[i]), std::get<3>(b[i])) << std::get<0>(a[i]);
  }

  // Headless scenery builds exactly today's parts and no bushes.
  EXPECT_TRUE(plain.drawnModels.empty());
  EXPECT_EQ(plain.bushes, 0);
  EXPECT_GT(plain.plainParts, 0);
  // The drawn trees are one swaying model each with its levels; no primitive beside them.
  EXPECT_EQ(drawn.plainParts, 0) << "a primitive part drawn beside the generated model";
  EXPECT_EQ(drawn.lodless, 0);
  EXPECT_GT(drawn.bushes, 0);
  for (const char* model : {"trees/pine", "trees/snowy_pine", "trees/broadleaf", "trees/birch", "trees/autumn_gold",
                            "trees/frosted_broadleaf", "trees/bush", "trees/snowy_bush", "meshes/snowy_boulder"})
    EXPECT_GT(drawn.drawnModels.count(model), 0u) << model;
  EXPECT_GT(drawn.materials.count(rl::MaterialKind::Foliage), 0u);
  EXPECT_GT(drawn.materials.count(rl::MaterialKind::Lit), 0u);
}

}  // namespace
