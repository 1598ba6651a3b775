// The console's frame queue: the cost of handing out N queued frames, asked for by one
// `frames N` line or by N lines of `frames 1`. Both should grow in step with N; the engine's
// frames are left out, so only the console's own work is timed.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"
#include "platform/console/Console.h"

namespace {

// Writes the script, then times loading it and running its frames through the console.
void RunQueue(benchmark::State& state, const std::string& script) {
  const std::string path = "/tmp/console_bench-" + std::to_string(::getpid()) + ".cfg";
  std::ofstream(path) << script;
  rl::BuildList scenes;
  scenes.Add("Empty", [](rl::World&) {});
  rl::Engine engine(std::move(scenes), rl::PrefabLibrary{});
  engine.Start();
  std::int64_t frames = 0;
  for (auto _ : state) {
    rl::Console console;
    std::string error;
    if (!console.LoadFile(path, &error)) state.SkipWithError(error.c_str());
    while (console.BeforeFrame()) ++frames;
  }
  std::remove(path.c_str());
  state.SetComplexityN(state.range(0));
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_OneLineOfNFrames(benchmark::State& state) {
  RunQueue(state, "frames " + std::to_string(state.range(0)) + "\n");
}
BENCHMARK(BM_OneLineOfNFrames)->Arg(10000)->Arg(20000)->Arg(40000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_NLinesOfOneFrame(benchmark::State& state) {
  std::string script;
  for (std::int64_t i = 0; i < state.range(0); ++i) script += "frames 1\n";
  RunQueue(state, script);
}
BENCHMARK(BM_NLinesOfOneFrame)->Arg(10000)->Arg(20000)->Arg(40000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
