// One headless frame of a hunting scene that carries 500 extra behaviour components, each
// reading a settings-store key every frame and running a timed routine.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"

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
  BenchGame game;
  for (int i = 0; i < 200; ++i) game.store->SetInt("key" + std::to_string(i), i);
  game.OpenHunt();
  for (int i = 0; i < 500; ++i) {
    auto* reader = game.engine.world().CreateObject("reader" + std::to_string(i))->AddComponent<KeyReader>();
    reader->key = "key" + std::to_string(i % 200);
  }
  game.Play();
  for (auto _ : state) game.Frames(1);
  state.counters["routines"] = static_cast<double>(game.engine.world().runningRoutines());
}
BENCHMARK(BM_HuntingSceneFrameWith500Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
