// What a shot's ray cast costs as the scene fills: the nearest hit and every hit along a
// 20 m ray, among 1, 100 and 10 000 box colliders laid out on a grid 4 m apart. The ray runs
// along one row from its start, so it meets the same few boxes however large the grid is; the
// broadphase should keep the cost nearly flat while the collider count grows ten-thousandfold.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kSpacing = 4;
constexpr float kRayLength = 20;
const rl::Vector3 kOrigin{-2, 0, 0};
const rl::Vector3 kDirection{1, 0, 0};

// An engine with `count` boxes, one physics step run so every collider is in the world.
std::unique_ptr<rl::Engine> GridScene(int count) {
  rl::BuildList scenes;
  scenes.Add("Empty", [](rl::World&) {});
  auto engine = std::make_unique<rl::Engine>(std::move(scenes), rl::PrefabLibrary{});
  engine->Start();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    rl::GameObject* box = engine->world().CreateObject("box");
    box->transform().localPosition = {static_cast<float>(i % side) * kSpacing, 0, static_cast<float>(i / side) * kSpacing};
    box->AddComponent<rl::BoxCollider>();
  }
  rl::Time::SetFixedDeltaTime(1.0f / 60);
  engine->Frame(1.0f / 60);
  return engine;
}

void BM_Raycast(benchmark::State& state) {
  auto engine = GridScene(static_cast<int>(state.range(0)));
  rl::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(rl::Physics::Raycast(kOrigin, kDirection, hit, kRayLength));
  state.counters["hit distance"] = hit.distance;
}
BENCHMARK(BM_Raycast)->Arg(1)->Arg(100)->Arg(10000);

void BM_RaycastAll(benchmark::State& state) {
  auto engine = GridScene(static_cast<int>(state.range(0)));
  std::size_t hits = 0;
  for (auto _ : state) {
    auto all = rl::Physics::RaycastAll(kOrigin, kDirection, kRayLength);
    hits = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAll)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
