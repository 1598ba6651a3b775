// The frame of a running hunt on Level1's ground with 10, 100 and 1 000 animals walking and
// alerted (the player has fired), spawned through the controller prefabs as a scenario would.
// The per-animal figure is the frame time divided by the count; the empty hunt beside it is
// the frame without animals, to subtract. A flat per-animal figure from 10 to 1 000 means the
// frame costs what its animals do, no more.
//
// Every herd is timed over the same 600 frames (ten seconds of game time after the shot: two
// of alarm, when each alerted animal starts its wait anew every frame, and eight of running), so
// that a small herd is not timed over a later part of the hunt than a large one (the library
// would give it far more frames, past the bites and the failed hunt).
//
// Run: build/bench/animals_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BenchGame.h"
#include "animals/LionController.h"
#include "player/FPSInputController.h"

namespace {

// Spreads `count` animals of `prefab` on a grid over the ground around the player's spot
// (300, 300), none nearer than 60 units, so a charging animal is still running after the
// benchmark's frames.
void SpawnHerd(BenchGame& game, const char* prefab, int count) {
  rl::World& world = game.engine.world();
  const auto& prefabs = rl::ServiceLocator::Get<rl::PrefabLibrary>();
  const int side = 40;
  int made = 0;
  for (int i = 0; made < count && i < side * side; ++i) {
    const float x = 60 + 12.0f * static_cast<float>(i % side), z = 60 + 12.0f * static_cast<float>(i / side);
    if (std::hypot(x - 300, z - 300) < 60) continue;
    world.BeginBuild();  // named before it wakes, as a spawn names it
    rl::GameObject* root = prefabs.Instantiate(world, prefab, {x, 0, z});
    if (root) root->SetName("animal" + std::to_string(made));
    world.EndBuild();
    ++made;
  }
}

void AnimalFrame(benchmark::State& state, const char* prefab) {
  const int count = static_cast<int>(state.range(0));
  BenchGame game;
  game.OpenHunt();
  SpawnHerd(game, prefab, count);
  game.Play();
  FPSInputController::firestatus = true;  // every animal that listens for the shot is alerted
  game.Frames(10);
  for (auto _ : state) game.Frames(1);
  FPSInputController::firestatus = false;
  if (count > 0)
    state.counters["per_animal"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["animals"] = count;
}

// The hunt without animals: the frame the herds' figures stand on.
void BM_EmptyHunt(benchmark::State& state) { AnimalFrame(state, "LionController"); }
constexpr int kTimedFrames = 600;

BENCHMARK(BM_EmptyHunt)->Arg(0)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

// Wolves walking their beat: they hear the shot and walk on.
void BM_WalkingWolves(benchmark::State& state) { AnimalFrame(state, "Wolf_Controller_New"); }
BENCHMARK(BM_WalkingWolves)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

// Lions alerted by the shot: two seconds standing, then running at the player past their points.
void BM_AlertedLions(benchmark::State& state) { AnimalFrame(state, "LionController"); }
BENCHMARK(BM_AlertedLions)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
