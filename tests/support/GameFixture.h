#pragma once
// A running game for tests: the real scenes and looks, an in-memory store, and helpers to run
// frames and press the retained UI's buttons as a finger would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "content/Content.h"
#include "content/DesignerData.h"
#include "menus/MissionCatalogue.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(content::LoadDesignerData(content::DefaultAssetsDir(), &error)) << error;
    store = rl::SettingsStore::OpenInMemory();
    rl::log::Clear();
    engine = std::make_unique<rl::Engine>(content::MakeBuildList(), content::MakePrefabs());
    rl::Prefs::Use(store.get());
    engine->Start();
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // Opens a scene as a menu would (at the end of a frame) and runs its first frame.
  void Open(const std::string& scene) {
    rl::SceneManager::LoadScene(scene);
    Frames(1);
    ASSERT_EQ(rl::SceneManager::GetActiveScene().name, scene);
    Frames(1);
  }

  // A finger touches the GUI point (pixels from the top-left) in one frame and lifts in the next.
  void TapPoint(rl::Vector2 guiPoint) {
    const rl::Vector2 touch{guiPoint.x, static_cast<float>(rl::Screen::height()) - guiPoint.y};
    engine->input().FingerDown(0, touch);
    Frames(1);
    engine->input().FingerUp(0, touch);
    Frames(1);
  }

  // A finger taps the centre of the shown retained element on the object `name`.
  void Press(const std::string& name) {
    for (rl::UIElement* e : rl::ShownElements()) {
      if (e->gameObject().name != name) continue;
      TapPoint(e->screenRect().center());
      return;
    }
    FAIL() << "nothing shown is named " << name;
  }

  bool Active(const std::string& name) {
    rl::GameObject* o = engine->world().FindAny(name);
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& name) {
    rl::GameObject* o = engine->world().FindAny(name);
    auto* text = o ? o->GetComponent<rl::UIText>() : nullptr;
    return text ? text->text : "<no text " + name + ">";
  }

  std::unique_ptr<rl::SettingsStore> store;
  std::unique_ptr<rl::Engine> engine;
};
