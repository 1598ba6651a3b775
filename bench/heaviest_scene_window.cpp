// The game in the window, as `ridgeline --memory-store --seed 1 --exec FILE --bench-frames N`
// runs it, but with "Level4" built with every animal group on (bench/EveryGroupOn.h): the
// heaviest hunting scene, which no mission row sets up. FILE sets the hunt up (it loads
// "Level4"); then N frames run as fast as they go and one line tells their times.
//
// Run: bench/window_heaviest_scene.sh (under a virtual display), or
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/heaviest_scene_window bench/heaviest_scene.cfg 600

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "EveryGroupOn.h"
#include "content/ArtLibrary.h"
#include "content/Content.h"
#include "content/DesignerData.h"
#include "content/Sounds.h"
#include "platform/Platform.h"
#include "platform/audio/openal/OpenAlAudio.h"
#include "platform/console/Commands.h"
#include "platform/console/Console.h"
#include "platform/console/Names.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/window/WindowApp.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: heaviest_scene_window FILE FRAMES\n");
    return 2;
  }
  std::string error;
  if (!content::LoadDesignerData(content::DefaultAssetsDir(), &error)) {
    std::fprintf(stderr, "heaviest_scene_window: %s\n", error.c_str());
    return 2;
  }
  rl::log::SetEcho(true);
  rl::Random::Seed(1);
  std::unique_ptr<rl::SettingsStore> store = rl::SettingsStore::OpenInMemory();
  rl::Engine engine(bench::WithEveryGroupOn(content::MakeBuildList()), content::MakePrefabs());
  rl::Prefs::Use(store.get());
  content::RegisterGameNames(rl::Names(), rl::Commands());
  rl::Console console;
  if (!console.LoadFile(argv[1], &error)) {
    std::fprintf(stderr, "heaviest_scene_window: %s\n", error.c_str());
    return 2;
  }
  rl::WindowOptions window;
  window.benchFrames = std::atoi(argv[2]);
  // As the game's window does: the generated art, at the tier FILE sets (render.quality), else the low one.
  rl::WindowDraws() = true;
  content::PrepareArt();
  rl::QualityTier() = 1;
  engine.SetAudio(rl::OpenSoundOrSilence(sounds::All()));
  engine.Start();
  const int status = rl::RunWindow(engine, console, window);
  engine.Shutdown();
  rl::Prefs::Use(nullptr);
  return status;
}
