// Opening each scene headless: the old scene's destroys, the recipe's build and the new
// scene's first frame, as a player's tap on a menu button costs it (the window adds the GPU
// uploads; bench/window_scene_open.sh measures those).

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"

namespace {

void BM_OpenScene(benchmark::State& state) {
  BenchGame game;
  const int scene = static_cast<int>(state.range(0));
  state.SetLabel(game.engine.buildList().At(scene)->name);
  for (auto _ : state) {
    game.engine.OpenSceneNow(scene);
    game.Frames(1);
    state.PauseTiming();
    game.engine.OpenSceneNow(0);  // back to the first menu, so that every opening starts from it
    game.Frames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenScene)->DenseRange(0, 14)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace
BENCHMARK_MAIN();
