// One headless frame of a hunting scene that carries 500 extra behaviour components, each
// reading a settings-store key every frame and running a timed routine.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "content/Content.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "menus/MissionCatalogue.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"

namespace {

// What a typical animal does every frame: read a key, and keep a routine going.
class KeyReader : public rl::Component {
 public:
  std::string key;
  int seen = 0;
  void Start() override { StartRoutine(Tick()); }
  void Update() override { seen += rl::Prefs::GetInt(key); }
  rl::Routine Tick() {
    while (true) {
      co_await rl::Wait(0.25f);
      ++seen;
    }
  }
};

void BM_HuntingSceneFrameWith500Components(benchmark::State& state) {
  std::string error;
  rl::Looks::Load(std::string(RIDGELINE_ASSETS_DIR) + "/gui.json", &error);
  missions::LoadMissionCatalogue(missions::DefaultMissionCatalogueFile(), &error);
  auto store = rl::SettingsStore::OpenInMemory();
  for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i), i);
  {
    rl::Engine engine(content::MakeBuildList(), content::MakePrefabs());
    rl::Prefs::Use(store.get());
    engine.Start();
    DragonCounter::totalanimals = 3;
    GUI_Controller::time_Limit = 100000;
    engine.RequestScene("Level1");
    engine.Frame(1.0f / 60);
    for (int i = 0; i < 500; ++i) {
      auto* reader = engine.world().CreateObject("reader" + std::to_string(i))->AddComponent<KeyReader>();
      reader->key = "key" + std::to_string(i % 200);
    }
    if (auto* gc = GUI_Controller::Instance.get()) gc->play();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // the hunt runs
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["routines"] = static_cast<double>(engine.world().runningRoutines());
  }
  rl::Prefs::Use(nullptr);
}
BENCHMARK(BM_HuntingSceneFrameWith500Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
