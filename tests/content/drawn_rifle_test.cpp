// A rifle drawn from its generated models, as a window builds it: the same objects under the
// same names as the headless rifle (the clips, the shop and the console name them), none of the
// primitives drawn but the scope's glass, each group drawn in its material (the furniture lit,
// the steel, scope, bolt and magazine glossy), the magazine's model unscaled under its scaled
// box, and the held rifle in gloved hands with its muzzle flash and the hand's bolt track.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "content/ArtLibrary.h"
#include "content/DesignerData.h"
#include "content/RifleAnimations.h"
#include "content/Rifles.h"
#include "platform/Platform.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/render/Rendering.h"
#include "player/RifleBook.h"

namespace fs = std::filesystem;
using namespace rl;

namespace {

// The renderers of a rifle's objects.
void Renderers(const Transform& at, std::vector<MeshRenderer*>& out) {
  if (MeshRenderer* renderer = at.gameObject().GetComponent<MeshRenderer>()) out.push_back(renderer);
  for (const Transform* child : at.children()) Renderers(*child, out);
}

// Every object's path below the rifle's root.
void Paths(const Transform& at, const std::string& prefix, std::set<std::string>& out) {
  for (const Transform* child : at.children()) {
    const std::string path = prefix + child->gameObject().name;
    out.insert(path);
    Paths(*child, path + "/", out);
  }
}

class DrawnRifleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache = fs::temp_directory_path() / ("rl_drawn_rifle_" + std::to_string(::getpid()));
    fs::remove_all(cache);
    const char* old = std::getenv("XDG_CACHE_HOME");
    oldCache = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    std::string error;
    ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
    ASSERT_TRUE(content::LoadArtRecipes(content::DefaultAssetsDir(), &error)) << error;
    BuildList scenes;
    scenes.Add("Empty", [](World&) {});
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
  }
  void TearDown() override {
    engine.reset();
    WindowDraws() = false;
    if (oldCache) ::setenv("XDG_CACHE_HOME", oldCache->c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    fs::remove_all(cache);
  }
  fs::path cache;
  std::optional<std::string> oldCache;
  std::unique_ptr<Engine> engine;
};

TEST_F(DrawnRifleTest, EachRifleKeepsItsPartsAndDrawsOnlyItsModels) {
  const std::map<std::string, MaterialKind> drawnAs = {
      {"stock_art", MaterialKind::Lit},      {"metal_art", MaterialKind::Glossy}, {"scope_art", MaterialKind::Glossy},
      {"bolt_art", MaterialKind::Glossy},    {"magazine_art", MaterialKind::Glossy}, {"hand_left", MaterialKind::Lit},
      {"hand_right", MaterialKind::Lit},     {"scope_lens", MaterialKind::Unlit},  {"muzzle_flash", MaterialKind::Unlit}};
  for (int n = 1; n <= kRifleCount; ++n) {
    SCOPED_TRACE("rifle " + std::to_string(n));
    World& world = engine->world();
    WindowDraws() = false;
    Gun* plain = content::BuildRifle(world, nullptr, n, {});
    WindowDraws() = true;
    ASSERT_TRUE(content::ArtDrawn());
    Gun* drawn = content::BuildRifle(world, nullptr, n, {});
    ASSERT_TRUE(plain && drawn);

    std::set<std::string> plainParts, drawnParts;
    Paths(plain->transform(), "", plainParts);
    Paths(drawn->transform(), "", drawnParts);
    for (const std::string& part : plainParts) EXPECT_TRUE(drawnParts.count(part)) << part << " is missing";

    std::set<std::string> drawing;
    std::vector<MeshRenderer*> renderers;
    Renderers(drawn->transform(), renderers);
    for (MeshRenderer* renderer : renderers) {
      if (!renderer->mesh) continue;
      const std::string& name = renderer->gameObject().name;
      drawing.insert(name);
      const auto expected = drawnAs.find(name);
      ASSERT_NE(expected, drawnAs.end()) << name << " still draws its primitive";
      EXPECT_EQ(renderer->material, expected->second) << name;
      EXPECT_EQ(renderer->gameObject().layer, content::kRifleLayer) << name;
      // A model is unscaled in the world (the rifle's root is), so it keeps its recipe's sizes;
      // the glass is the game's own scaled disc.
      if (name == "scope_lens") continue;
      const glm::mat3 world(renderer->transform().localToWorldMatrix());
      for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(glm::length(world[axis]), 1, 1e-4f) << name;
    }
    for (const auto& [name, material] : drawnAs) EXPECT_TRUE(drawing.count(name)) << name << " is not drawn";

    EXPECT_NE(drawn->GetComponent<content::MuzzleFlash>(), nullptr);
    EXPECT_EQ(plain->GetComponent<content::MuzzleFlash>(), nullptr);
    auto handTrack = [](const Gun* gun) {
      for (const PartTrack& track : gun->GetComponent<Animation>()->GetClip(content::kRifleBolt)->tracks)
        if (track.part == "body/hand_right") return true;
      return false;
    };
    EXPECT_TRUE(handTrack(drawn));
    EXPECT_FALSE(handTrack(plain));
  }
}

TEST_F(DrawnRifleTest, TheShopsRifleIsDrawnWithoutHands) {
  WindowDraws() = true;
  GameObject* rifle = content::BuildRifleModel(engine->world(), nullptr, 3);
  ASSERT_NE(rifle, nullptr);
  std::set<std::string> parts;
  Paths(rifle->transform(), "", parts);
  EXPECT_TRUE(parts.count("body/metal_art"));
  EXPECT_FALSE(parts.count("body/hand_right"));
  EXPECT_FALSE(parts.count("body/hand_left"));
}

}  // namespace
