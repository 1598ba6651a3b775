// The animals' clip files at start-up and their clips on a model: reading a file of N clips and
// giving a model N clips should cost N times one clip (a name check or a search per clip that
// walks the clips before it makes them cost N²: 100 000 clips once took seconds to read and
// minutes to put on a hunt's animals).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"

namespace {

std::string ClipJson(long i) {
  return "{\"name\": \"clip" + std::to_string(i) +
         "\", \"length\": 1, \"loop\": true, \"tracks\": [{\"part\": \"model/pose/body\", \"keys\": [{\"time\": 0, "
         "\"rotation\": [0, 10, 0]}, {\"time\": 1, \"rotation\": [0, -10, 0]}]}]}";
}

void BM_ReadClipFile(benchmark::State& state) {
  const long count = state.range(0);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("clip_file_bench-" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(file);
    out << "{\"clips\": [";
    for (long i = 0; i < count; ++i) out << (i ? ", " : "") << ClipJson(i);
    out << "]}";
  }
  for (auto _ : state) {
    std::vector<rl::AnimationClip> clips;
    std::string error;
    if (!rl::LoadAnimationClips(file.string(), clips, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(clips.data());
  }
  std::filesystem::remove(file);
  state.SetComplexityN(count);
}
BENCHMARK(BM_ReadClipFile)->RangeMultiplier(4)->Range(16, rl::kMostClipsPerFile)->Complexity()->Unit(benchmark::kMillisecond);

void BM_AddClips(benchmark::State& state) {
  const long count = state.range(0);
  std::vector<rl::AnimationClip> clips(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    clips[static_cast<std::size_t>(i)].name = "clip" + std::to_string(i);
    clips[static_cast<std::size_t>(i)].tracks.push_back({"model/pose/body", {rl::PartKey{}}});
  }
  for (auto _ : state) {
    rl::Animation animation;
    for (const rl::AnimationClip& clip : clips) animation.AddClip(clip);
    benchmark::DoNotOptimize(animation.GetClip("clip0"));
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_AddClips)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
