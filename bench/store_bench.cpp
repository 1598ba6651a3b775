// What the settings store costs per frame: a key read (many components read every frame) and
// the commit of one changed value at the end of a frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SettingsStore.h"

namespace {

constexpr int kRealisticKeyCount = 200;

std::string KeyName(int index) { return "AnimalTrophyLevel" + std::to_string(index); }

void FillKeys(rl::SettingsStore& store) {
  for (int i = 0; i < kRealisticKeyCount; ++i) store.SetInt(KeyName(i), i + 1);
  store.Commit();
}

void BM_GetIntAmong200Keys(benchmark::State& state) {
  auto store = rl::SettingsStore::OpenInMemory();
  FillKeys(*store);
  const std::string key = KeyName(kRealisticKeyCount / 2);
  const std::string_view view = key;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(view));
}
BENCHMARK(BM_GetIntAmong200Keys);

void BM_SetIntAndCommitToFile(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ridgeline-store-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    auto store = rl::SettingsStore::OpenFile(dir / "settings.db");
    FillKeys(*store);
    const std::string key = KeyName(7);
    int value = 0;
    for (auto _ : state) {
      store->SetInt(key, ++value);
      if (!store->Commit()) state.SkipWithError("commit failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetIntAndCommitToFile);

}  // namespace

BENCHMARK_MAIN();
