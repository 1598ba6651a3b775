// One headless frame of the game's heaviest hunting scene: "Level4" with every animal group on
// (29 animals: wolves, boars and eagles), the hunt running (the hint dismissed with the play
// button) and the player zoomed through the scope, pressed through the GUI as a player would,
// by the developer console. The frame budget is 16.7 ms; the game logic and physics of this
// frame are meant to stay under 0.5 ms of it.
//
// Two stretches of the hunt, 600 frames each (ten seconds of game time):
//  - hunting: the boars and wolves walking their beats, the eagles circling;
//  - after the shot: the player fires once (through the fire button), the wolves charge at the
//    player, the boars and eagles take flight.
//
// Run: taskset -c 6 build/bench/heaviest_scene_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "EveryGroupOn.h"
#include "hunt/PlayerHealth.h"
#include "platform/console/Console.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"

namespace {

constexpr int kTimedFrames = 600;

// Runs console lines to their end, one engine frame (1/60 s) for each frame they ask for.
void RunLines(BenchGame& game, rl::Console& console, std::initializer_list<const char*> lines) {
  for (const char* line : lines) console.Submit(line);
  while (console.BeforeFrame()) {
    game.engine.Frame(1.0f / 60);
    console.AfterFrame();
  }
}

// The scene's animals that are awake: each group's, named after it and numbered from 1.
std::vector<rl::Ref<rl::GameObject>> AwakeAnimals(const rl::World& world) {
  std::vector<rl::Ref<rl::GameObject>> awake;
  for (const content::Herd& herd : content::HerdsOf(bench::kHeaviestScene)->herds)
    for (int i = 1; i <= herd.count; ++i)
      if (rl::GameObject* animal = world.Find(std::string(herd.group) + "_" + std::to_string(i))) awake.push_back(animal);
  return awake;
}
// Where each animal stands; an animal gone since stands nowhere.
std::vector<std::optional<rl::Vector3>> Positions(const std::vector<rl::Ref<rl::GameObject>>& animals) {
  std::vector<std::optional<rl::Vector3>> at;
  for (const auto& animal : animals) at.push_back(animal ? std::optional(animal->transform().position()) : std::nullopt);
  return at;
}

// The heaviest scene, its hunt running and the scope up; with `shot`, one round fired.
void HeaviestSceneFrame(benchmark::State& state, bool shot) {
  BenchGame game(bench::WithEveryGroupOn(content::MakeBuildList()));
  rl::Console console;
  console.output = [](const std::string&) {};
  DragonCounter::totalanimals = 29;  // a hand-over the benchmark cannot outlast
  GUI_Controller::time_Limit = 100000;
  PlayerHealth::playerhealth = 100;
  FPSInputController::firestatus = false;
  RunLines(game, console, {"load Level4", "frames 2", "press play", "run 0.6", "press zoomButton", "frames 2"});
  if (shot) RunLines(game, console, {"press FireButton", "frames 2"});
  const bool zoomed = GunHanddle::Instance && GunHanddle::Instance->CurrentGun && GunHanddle::Instance->CurrentGun->Zooming;
  const std::vector<rl::Ref<rl::GameObject>> animals = AwakeAnimals(game.engine.world());
  const auto before = Positions(animals);
  for (auto _ : state) game.Frames(1);
  const auto after = Positions(animals);
  int moved = 0;  // more than a unit over the timed frames
  for (std::size_t i = 0; i < animals.size(); ++i) moved += before[i] && after[i] && glm::distance(*before[i], *after[i]) > 1;
  state.counters["animals"] = static_cast<double>(animals.size());  // awake as the timing began: 29
  state.counters["moved"] = moved;
  state.counters["zoomed"] = zoomed;
  state.counters["fired"] = FPSInputController::firestatus;
  state.counters["health"] = PlayerHealth::playerhealth;
  state.counters["console_exit"] = console.exitCode();
  FPSInputController::firestatus = false;
}

void BM_HeaviestSceneHunting(benchmark::State& state) { HeaviestSceneFrame(state, false); }
BENCHMARK(BM_HeaviestSceneHunting)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

void BM_HeaviestSceneAfterShot(benchmark::State& state) { HeaviestSceneFrame(state, true); }
BENCHMARK(BM_HeaviestSceneAfterShot)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
