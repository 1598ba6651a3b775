// One headless frame of a running hunt in "Level1" with N extra objects, each carrying a tag
// and a component that waits in a long timed routine and has no per-frame work. A waiting
// routine and a static object should cost nothing until something is due, so the frame's time
// stays flat from N = 0 to N = 10 000.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"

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
  BenchGame game;
  game.OpenHunt();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    rl::GameObject* lookout = game.engine.world().CreateObject("lookout" + std::to_string(i));
    lookout->SetTag("Lookout");
    lookout->AddComponent<Lookout>();
  }
  game.Play();
  for (auto _ : state) game.Frames(1);
  state.counters["routines"] = static_cast<double>(game.engine.world().runningRoutines());
}
BENCHMARK(BM_HuntFrameWithWaitingRoutines)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
