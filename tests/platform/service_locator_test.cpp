// The engine owns every subsystem and is found through the service locator: game code reaches
// the running engine's, an engine made while another runs hides it until it ends, and nothing
// one engine held survives into the next.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"

using namespace rl;

namespace {

std::unique_ptr<Engine> EngineWithOneScene(const std::string& scene) {
  BuildList scenes;
  scenes.Add(scene, [](World& world) { world.CreateObject("ground")->AddComponent<BoxCollider>(); });
  auto engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
  engine->Start();
  for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 60);  // a physics step or two take the ground in
  return engine;
}

TEST(ServiceLocatorTest, WithoutAnEngineNothingIsFoundAndTheStoreReadsZero) {
  EXPECT_EQ(ServiceLocator::Current(), nullptr);
  EXPECT_EQ(ServiceLocator::Find<World>(), nullptr);
  EXPECT_EQ(Prefs::Current(), nullptr);
  EXPECT_EQ(Prefs::GetInt("Earnings"), 0);
  Prefs::Use(nullptr);  // nothing to take away: not an error
}

TEST(ServiceLocatorTest, AnEngineMadeWhileAnotherRunsHidesItUntilItEnds) {
  auto outer = EngineWithOneScene("Outer");
  auto store = SettingsStore::OpenInMemory();
  Prefs::Use(store.get());
  Prefs::SetInt("Earnings", 40);
  for (int i = 0; i < 30; ++i) outer->Frame(1.0f / 60);
  const double outerTime = Time::timeAsDouble();
  {
    auto inner = EngineWithOneScene("Inner");
    EXPECT_EQ(&World::Current(), &inner->world());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Inner");
    EXPECT_NEAR(Time::timeAsDouble(), 3.0 / 60, 1e-6) << "each engine has a clock of its own";
    EXPECT_EQ(Prefs::GetInt("Earnings"), 0) << "the store was installed in the other engine";
    EXPECT_EQ(Physics::collisionObjectCount(), 1) << "each engine has a physics world of its own";
    for (int i = 0; i < 10; ++i) inner->Frame(1.0f / 60);
  }
  EXPECT_EQ(&World::Current(), &outer->world());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Outer");
  EXPECT_EQ(Time::timeAsDouble(), outerTime) << "the inner engine's frames did not move this clock";
  EXPECT_EQ(Prefs::GetInt("Earnings"), 40);
  outer.reset();
  EXPECT_EQ(ServiceLocator::Current(), nullptr);
}

TEST(ServiceLocatorTest, ANewEngineStartsFromNothingTheLastOneHeld) {
  {
    auto first = EngineWithOneScene("First");
    Time::SetTimeScale(0.25f);
    RenderSettings().skybox = "night";
    for (int i = 0; i < 5; ++i) first->world().CreateObject("box")->AddComponent<BoxCollider>();
    for (int i = 0; i < 3; ++i) first->Frame(1.0f / 60);
    EXPECT_EQ(Physics::collisionObjectCount(), 6);
  }
  auto second = EngineWithOneScene("Second");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(RenderSettings().skybox, "day");
  EXPECT_EQ(Physics::collisionObjectCount(), 1) << "only the new scene's ground";
}

}  // namespace
