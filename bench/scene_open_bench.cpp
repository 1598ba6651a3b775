// Opening each scene headless: the old scene's destroys, the recipe's build and the new
// scene's first frame, as a player's tap on a menu button costs it (the window adds the GPU
// uploads; bench/window_scene_open.sh measures those).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "content/Content.h"
#include "menus/MissionCatalogue.h"
#include "platform/Platform.h"
#include "platform/store/SettingsStore.h"

namespace {

void BM_OpenScene(benchmark::State& state) {
  std::string error;
  rl::Looks::Load(std::string(RIDGELINE_ASSETS_DIR) + "/gui.json", &error);
  missions::LoadMissionCatalogue(missions::DefaultMissionCatalogueFile(), &error);
  auto store = rl::SettingsStore::OpenInMemory();
  {
    rl::Engine engine(content::MakeBuildList(), content::MakePrefabs());
    rl::Prefs::Use(store.get());
    engine.Start();
    const int scene = static_cast<int>(state.range(0));
    state.SetLabel(engine.buildList().At(scene)->name);
    for (auto _ : state) {
      engine.OpenSceneNow(scene);
      engine.Frame(1.0f / 60);
      state.PauseTiming();
      engine.OpenSceneNow(0);  // back to the first menu, so that every opening starts from it
      engine.Frame(1.0f / 60);
      state.ResumeTiming();
    }
  }
  rl::Prefs::Use(nullptr);
}
BENCHMARK(BM_OpenScene)->DenseRange(0, 14)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace
BENCHMARK_MAIN();
