// One headless frame of a running hunt in "Level1" with N extra objects, each carrying a tag
// and a component that waits in a long timed routine and has no per-frame work. A waiting
// routine and a static object should cost nothing until something is due, so the frame's time
// stays flat from N = 0 to N = 10 000.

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

// A lookout that waits a long time before it does anything.
class Lookout : public rl::Component {
 public:
  int rounds = 0;
  void Awake() override { StartRoutine(Watch()); }
  rl::Routine Watch() {
    while (true) {
      co_await rl::Wait(3600.0f);
      ++rounds;
    }
  }
};

void BM_HuntFrameWithWaitingRoutines(benchmark::State& state) {
  std::string error;
  rl::Looks::Load(std::string(RIDGELINE_ASSETS_DIR) + "/gui.json", &error);
  missions::LoadMissionCatalogue(missions::DefaultMissionCatalogueFile(), &error);
  auto store = rl::SettingsStore::OpenInMemory();
  {
    rl::Engine engine(content::MakeBuildList(), content::MakePrefabs());
    rl::Prefs::Use(store.get());
    engine.Start();
    DragonCounter::totalanimals = 3;
    GUI_Controller::time_Limit = 100000;
    engine.RequestScene("Level1");
    engine.Frame(1.0f / 60);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
      rl::GameObject* lookout = engine.world().CreateObject("lookout" + std::to_string(i));
      lookout->SetTag("Lookout");
      lookout->AddComponent<Lookout>();
    }
    if (auto* gc = GUI_Controller::Instance.get()) gc->play();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // the hunt runs
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["routines"] = static_cast<double>(engine.world().runningRoutines());
  }
  rl::Prefs::Use(nullptr);
}
BENCHMARK(BM_HuntFrameWithWaitingRoutines)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
