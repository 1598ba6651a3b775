#pragma once
// A running engine with one empty scene, for tests that build what they need in code.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"

class EmptySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::BuildList scenes;
    scenes.Add("Empty", [](rl::World&) {});
    engine = std::make_unique<rl::Engine>(std::move(scenes), rl::PrefabLibrary{});
    engine->Start();
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  rl::World& world() { return engine->world(); }

  std::unique_ptr<rl::Engine> engine;
};
