#pragma once
// The running game a benchmark measures: the designer's data, an in-memory store and the real
// scenes in an engine that has opened its first menu.

#include <memory>
#include <string>
#include <utility>

#include "content/Content.h"
#include "content/DesignerData.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "platform/Platform.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"

class BenchGame {
 public:
  explicit BenchGame(rl::BuildList scenes = content::MakeBuildList()) : engine(std::move(scenes), content::MakePrefabs()) {
    std::string error;
    content::LoadDesignerData(content::DefaultAssetsDir(), &error);
    rl::Prefs::Use(store.get());
    engine.Start();
  }

  // Opens "Level1" with a hand-over that a benchmark cannot outlast: three animals to hunt in a
  // time limit of more than a day.
  void OpenHunt() {
    DragonCounter::totalanimals = 3;
    GUI_Controller::time_Limit = 100000;
    engine.RequestScene("Level1");
    Frames(1);
  }
  // Presses play and lets the hunt run for a second.
  void Play() {
    if (auto* conductor = GUI_Controller::Instance.get()) conductor->play();
    Frames(60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }

  std::unique_ptr<rl::SettingsStore> store = rl::SettingsStore::OpenInMemory();  // outlives the engine
  rl::Engine engine;
};
