// The rifles' and hands' models: the shipped recipes make the same bytes every time and other
// bytes when a value changes, a bad recipe is refused with file and key, every shape is a closed
// solid facing out, and each rifle's recipes agree with the rifle the game builds (every part it
// has, the barrel and scope where the objects are).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "art/Cache.h"
#include "art/Gltf.h"
#include "art/Models.h"
#include "art/Rifle.h"
#include "content/DesignerData.h"
#include "content/Rifles.h"
#include "platform/Platform.h"
#include "platform/render/Rendering.h"
#include "player/RifleBook.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kGroups[] = {"stock", "metal", "scope", "bolt", "magazine"};

std::string RecipeFile(const std::string& name) { return content::DefaultAssetsDir() + "/art/rifles/" + name + ".json"; }

json ShippedRecipe(const std::string& name) {
  std::ifstream in(RecipeFile(name));
  return json::parse(in);
}

// Every model the rifles folder holds: eight rifles of five groups, and two hands.
std::vector<std::string> ShippedModels() {
  std::vector<std::string> names;
  for (int n = 1; n <= kRifleCount; ++n)
    for (const char* group : kGroups) names.push_back("rifle" + std::to_string(n) + "_" + group);
  names.push_back("hand_left");
  names.push_back("hand_right");
  return names;
}

const art::ModelGenerator& Rifles() {
  const art::ModelGenerator* generator = art::FindModelGenerator("rifles");
  EXPECT_NE(generator, nullptr);
  return *generator;
}

art::Mesh Generate(const json& doc) {
  const std::vector<art::Lod> lods = Rifles().generate(rl::data::Value(doc, ""));
  EXPECT_EQ(lods.size(), 1u);
  return lods.empty() ? art::Mesh{} : lods.front().mesh;
}

std::vector<std::uint8_t> Bake(const json& doc) {
  return art::EncodeModelGlb(Rifles().generate(rl::data::Value(doc, "")), "rifle", "ridgeline rifle generator");
}

class RifleArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("rl_rifle_art_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

TEST_F(RifleArtTest, TheShippedRecipesBakeToTheSameBytesEveryTime) {
  // One digest over every shipped model's file at generator version 1. A change here means every
  // player's cached rifles are made again: bump the generator's version with it.
  std::string digests;
  for (const std::string& name : ShippedModels()) {
    SCOPED_TRACE(name);
    const json doc = ShippedRecipe(name);
    const std::vector<std::uint8_t> bytes = Bake(doc);
    EXPECT_EQ(Bake(doc), bytes);
    digests += art::HexDigest(art::Fnv1a64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }
  EXPECT_EQ(art::HexDigest(art::Fnv1a64(digests)), "bda9bc4e39a7aa63") << "the shipped rifles' files changed";
}

TEST_F(RifleArtTest, ARecipeChangedInOneValueMakesADifferentModel) {
  struct Case {
    const char* what;
    const char* recipe;
    const char* key;
    json value;
  };
  const Case cases[] = {
      {"a part moved", "rifle1_metal", "/parts/1/at", {0, 0.01, 0}},
      {"a part turned", "rifle1_bolt", "/parts/1/turn", {10, 90, 0}},
      {"a lathe's profile", "rifle1_metal", "/parts/2/profile/5/1", 0.02},
      {"a lathe's segments", "rifle1_scope", "/parts/0/segments", 12},
      {"a box's rounding", "rifle1_magazine", "/parts/0/round", 0.002},
      {"a loft's station", "rifle2_stock", "/parts/0/stations/1/2", 0.04},
      {"a loft's rounding", "rifle2_stock", "/parts/0/round", 0.3},
      {"a colour", "rifle3_scope", "/parts/0/color", {0.5, 0.1, 0.1}},
      {"the grain", "rifle2_stock", "/parts/0/grain", 0.1},
      {"the seed", "rifle2_stock", "/seed", 9},
      {"the sleeve's folds", "hand_right", "/parts/10/folds", 0.3},
  };
  art::Cache cache(dir / "cache");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json shipped = ShippedRecipe(c.recipe);
    json changed = shipped;
    const json::json_pointer key(c.key);
    ASSERT_TRUE(shipped.contains(key));
    changed[key] = c.value;
    EXPECT_NE(Bake(shipped), Bake(changed));
    EXPECT_NE(cache.PathFor("rifle", art::kRifleGeneratorVersion, shipped.dump(), "glb"),
              cache.PathFor("rifle", art::kRifleGeneratorVersion, changed.dump(), "glb"));
  }
}

// --- Bad recipes ---

TEST_F(RifleArtTest, ABadRecipeIsRefusedWithFileAndKey) {
  struct Case {
    const char* recipe;
    const char* key;            // a JSON pointer into the shipped recipe
    std::optional<json> value;  // nullopt: the key is removed
    const char* message;        // what follows "FILE: "
  };
  const Case cases[] = {
      {"rifle1_metal", "/seed", std::nullopt, "seed: missing key"},
      {"rifle1_metal", "/parts", json::array(), "parts: expected at least 1 parts"},
      {"rifle1_metal", "/parts/0/shape", "cone", "parts[0].shape: expected \"lathe\", \"box\" or \"loft\""},
      {"rifle1_metal", "/parts/0/name", "", "parts[0].name:"},
      {"rifle1_metal", "/parts/3/name", "barrel", "parts[3].name: a second part named \"barrel\""},
      {"rifle1_metal", "/parts/2/profile", json{{0, 0.01}}, "parts[2].profile: expected at least 2 points"},
      {"rifle1_metal", "/parts/2/profile/1/1", -0.01, "parts[2].profile[1][1]:"},
      {"rifle1_metal", "/parts/2/segments", 2, "parts[2].segments:"},
      {"rifle1_metal", "/parts/2/size", json{0.1, 0.1, 0.1}, "parts[2].size: unknown key"},
      {"rifle1_metal", "/parts/1/round", 0.01, "parts[1].round: must be at most half the box's smallest side"},
      {"rifle1_metal", "/parts/1/size", json{0.1, 0.1}, "parts[1].size: expected 3 numbers, found 2"},
      {"rifle1_metal", "/parts/1/at", json{0, "up", 0}, "parts[1].at[1]: expected a number"},
      {"rifle1_stock", "/parts/0/stations/1/0", -0.5, "parts[0].stations[1][0]: stations must rise along the part"},
      {"rifle1_stock", "/parts/0/stations/0/2", -0.2, "parts[0].stations[0][2]: the top must be above the bottom"},
      {"rifle1_stock", "/parts/0/grain", 2, "parts[0].grain:"},
      {"rifle1_stock", "/parts/0/colour", json{1, 0, 0}, "parts[0].colour: unknown key"},
      {"hand_left", "/parts/0/color", json{1, 0}, "parts[0].color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.recipe) + c.key);
    json doc = ShippedRecipe(c.recipe);
    const json::json_pointer key(c.key);
    if (c.value) doc[key] = *c.value;
    else doc[key.parent_pointer()].erase(key.back());
    const std::string file = Write("bad.json", doc);
    std::string error;
    EXPECT_FALSE(art::ReadModelRecipe(Rifles(), file, &error));
    EXPECT_EQ(error.rfind(file + ": " + c.message, 0), 0u) << error;
  }
}

// --- Shapes ---

// Each triangle's edges by their end points' positions: on a closed solid whose faces all turn
// outwards every edge is met once each way.
struct EdgeCount {
  std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> directed;
  static std::array<long, 3> Key(rl::Vector3 p) {
    return {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)};
  }
  explicit EdgeCount(const art::Mesh& mesh) {
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const std::array<long, 3> k[3] = {Key(mesh.positions[mesh.indices[i]]), Key(mesh.positions[mesh.indices[i + 1]]),
                                        Key(mesh.positions[mesh.indices[i + 2]])};
      if (k[0] == k[1] || k[1] == k[2] || k[2] == k[0]) continue;  // a lathe's point on its axis
      for (int e = 0; e < 3; ++e) directed[{k[e], k[(e + 1) % 3]}] += 1;
    }
  }
  // Edges without their reverse, or met twice the same way.
  int open() const {
    int faults = 0;
    for (const auto& [edge, count] : directed) {
      const auto reverse = directed.find({edge.second, edge.first});
      if (count != 1 || reverse == directed.end() || reverse->second != 1) faults += 1;
    }
    return faults;
  }
};

TEST_F(RifleArtTest, EveryShapeIsAClosedSolidFacingOut) {
  // One part of each shape at a time, so a fault names its shape, and then every shipped model.
  const json shapes[] = {
      {{"seed", 1}, {"parts", {{{"name", "lathe"}, {"shape", "lathe"}, {"turn", {20, 90, 0}}, {"color", {0.5, 0.5, 0.5}},
                                {"profile", {{0, 0.01}, {0.01, 0.02}, {0.012, 0.025}, {0.05, 0.025}, {0.06, 0}}}}}}},
      {{"seed", 1}, {"parts", {{{"name", "folded"}, {"shape", "lathe"}, {"folds", 0.3}, {"color", {0.5, 0.5, 0.5}},
                                {"profile", {{0, 0}, {0.01, 0.03}, {0.2, 0.04}}}}}}},
      {{"seed", 1}, {"parts", {{{"name", "box"}, {"shape", "box"}, {"at", {0.1, 0, 0}}, {"turn", {0, 0, 30}},
                                {"size", {0.04, 0.02, 0.1}}, {"round", 0.006}, {"color", {0.5, 0.5, 0.5}}}}}},
      {{"seed", 1}, {"parts", {{{"name", "sharp box"}, {"shape", "box"}, {"size", {0.04, 0.02, 0.1}}, {"round", 0},
                                {"color", {0.5, 0.5, 0.5}}}}}},
      {{"seed", 1}, {"parts", {{{"name", "loft"}, {"shape", "loft"}, {"round", 0.7}, {"color", {0.5, 0.5, 0.5}},
                                {"stations", {{-0.4, -0.08, 0.03, 0.044}, {-0.1, -0.03, 0.02, 0.035}, {0, -0.02, 0.02, 0.03}}}}}}},
  };
  std::vector<std::pair<std::string, json>> models;
  for (const json& shape : shapes) models.emplace_back(shape["parts"][0]["name"].get<std::string>(), shape);
  for (const std::string& name : ShippedModels()) models.emplace_back(name, ShippedRecipe(name));
  for (const auto& [name, doc] : models) {
    SCOPED_TRACE(name);
    const art::Mesh mesh = Generate(doc);
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(EdgeCount(mesh).open(), 0) << "edges not shared by exactly two faces turning opposite ways";
    // Outward: the enclosed volume is positive, and each face agrees with its corners' normals.
    double volume = 0;
    int against = 0, faces = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const rl::Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                        c = mesh.positions[mesh.indices[i + 2]];
      volume += glm::dot(a, glm::cross(b, c)) / 6.0;
      const rl::Vector3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-10f) continue;
      faces += 1;
      const rl::Vector3 corners = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
      if (glm::dot(glm::normalize(face), corners) <= 0) against += 1;
    }
    EXPECT_GT(volume, 0);
    EXPECT_EQ(against, 0) << "of " << faces << " faces";
    for (const rl::Vector3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1, 1e-3);
    for (const rl::Vector3& p : mesh.positions) {
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, mesh.low)) && glm::all(glm::lessThanEqual(p, mesh.high)));
    }
  }
}

TEST_F(RifleArtTest, AStocksGrainBandsItsColourAlongItsLength) {
  // The grain darkens bands across the length: along a line of the stock's side the colour rises
  // and falls several times; without grain it stays near the wood's colour.
  json doc = ShippedRecipe("rifle2_stock");
  doc["parts"] = json::array({doc["parts"][0]});
  auto swings = [&](float grain) {
    doc["parts"][0]["grain"] = grain;
    doc["parts"][0]["variation"] = 0;
    const art::Mesh mesh = Generate(doc);
    std::map<float, float> side;  // along → red, on the +X side's upper half
    for (std::size_t v = 0; v < mesh.positions.size(); ++v)
      if (mesh.normals[v].x > 0.95f && mesh.normals[v].y > 0) side[mesh.positions[v].z] = mesh.colors[v].x;
    int turns = 0;
    float darkest = 1;
    std::vector<float> reds;
    for (const auto& [z, red] : side) reds.push_back(red), darkest = std::min(darkest, red);
    for (std::size_t i = 2; i < reds.size(); ++i)
      if ((reds[i] - reds[i - 1]) * (reds[i - 1] - reds[i - 2]) < 0) turns += 1;
    return std::pair(turns, darkest);
  };
  const float wood = doc["parts"][0]["color"][0].get<float>();
  const auto [turns, darkest] = swings(0.6f);
  EXPECT_GE(turns, 6) << "bands along the stock";
  EXPECT_LT(darkest, wood * 0.85f);
  const auto [plainTurns, plainDarkest] = swings(0);
  EXPECT_NEAR(plainDarkest, wood, 1e-4f);
  EXPECT_EQ(plainTurns, 0);
}

// --- The recipes against the game's rifles ---

TEST_F(RifleArtTest, EachRifleHasAModelOfEveryPartTheGameBuildsForIt) {
  // The game's rifle (as headless runs build it) names its parts; every drawn part must be in one
  // of that rifle's recipes, or the drawn rifle would lose a part the rifle has (a brake, a cheek
  // rest) or show one it has not. The scope's glass stays the game's own.
  std::string error;
  ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
  ASSERT_FALSE(rl::WindowDraws());
  for (int n = 1; n <= kRifleCount; ++n) {
    SCOPED_TRACE("rifle " + std::to_string(n));
    std::set<std::string> modelled;
    for (const char* group : kGroups) {
      const json recipe = ShippedRecipe("rifle" + std::to_string(n) + "_" + group);
      for (const json& part : recipe["parts"]) modelled.insert(part["name"].get<std::string>());
    }
    rl::World world;
    rl::GameObject* rifle = content::BuildRifleModel(world, nullptr, n);
    ASSERT_NE(rifle, nullptr);
    std::set<std::string> drawn;
    for (rl::MeshRenderer* renderer : world.FindObjectsOfType<rl::MeshRenderer>(true)) drawn.insert(renderer->gameObject().name);
    drawn.erase("scope_lens");
    for (const std::string& part : drawn) EXPECT_TRUE(modelled.count(part)) << part << " has no model";
    const RifleLooks& looks = FindRifle(n)->looks;
    EXPECT_EQ(modelled.count("muzzle_brake"), looks.muzzleBrake ? 1u : 0u);
    EXPECT_EQ(modelled.count("cheek_rest"), looks.cheekRest ? 1u : 0u);
    EXPECT_EQ(modelled.count("grip"), looks.pistolGrip ? 1u : 0u);
  }
}

TEST_F(RifleArtTest, EachRiflesBarrelAndScopeAreWhereTheGameHasThem) {
  // The flash leaves the muzzle the rifle's file gives, and the scope's glass sits in the bell.
  std::string error;
  ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
  for (int n = 1; n <= kRifleCount; ++n) {
    SCOPED_TRACE("rifle " + std::to_string(n));
    const RifleLooks& looks = FindRifle(n)->looks;
    std::map<std::string, json> parts;
    for (const char* group : {"metal", "scope"}) {
      const json recipe = ShippedRecipe("rifle" + std::to_string(n) + "_" + group);
      for (const json& part : recipe["parts"]) parts[part["name"].get<std::string>()] = part;
    }
    const json& barrel = parts["barrel"];
    const float start = barrel["at"][2].get<float>();
    EXPECT_NEAR(barrel["at"][1].get<float>(), content::kBoreHeight, 1e-5f);
    EXPECT_NEAR(start + barrel["profile"].back()[0].get<float>(), content::MuzzleDistance(looks), 1e-4f);
    EXPECT_NEAR(barrel["profile"].back()[1].get<float>(), looks.barrelRadius, looks.barrelRadius * 0.1f);
    const json& objective = parts["objective"];
    EXPECT_NEAR(objective["at"][2].get<float>(), looks.scopeLength / 2, 1e-4f);
    float widest = 0;
    for (const json& point : objective["profile"]) widest = std::max(widest, point[1].get<float>());
    EXPECT_NEAR(widest, looks.objectiveRadius, 1e-4f);
    EXPECT_NEAR(parts["tube"]["profile"][0][1].get<float>(), looks.scopeRadius, 1e-4f);
  }
}

}  // namespace
