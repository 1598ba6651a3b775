// Ridgeline: argument parsing, the choice of backends, and the loop.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "content/Content.h"
#include "content/ArtLibrary.h"
#include "content/DesignerData.h"
#include "content/Sounds.h"
#include "platform/Platform.h"
#include "platform/console/Commands.h"
#include "platform/console/Console.h"
#include "platform/console/Names.h"
#include "platform/audio/openal/OpenAlAudio.h"
#include "platform/store/SettingsStore.h"
#include "platform/window/WebPage.h"
#include "platform/window/WindowApp.h"
#include "progress/Keys.h"

namespace {

// The defaults and exit statuses quoted here are plain text; keep them in step with Options,
// ParseOptions and main.
constexpr const char* kUsage = R"(Usage: ridgeline [options]

Starts the game in a window. With --headless it runs a console file without a window.

Options:
  --headless          no window, no sound: run the file given with --exec and exit
  --exec FILE         run the console commands in FILE (headless, or in the window)
  --data-dir DIR      keep the saved progress in DIR (created when missing)
  --memory-store      keep the saved progress in memory only (for tests)
  --assets DIR        read the designer's data files from DIR instead of the shipped assets/
  --seed N            seed the random source, so a run can be repeated
  --width W           screen width in pixels, of the window or the headless screen (default 1024)
  --height H          screen height in pixels, of the window or the headless screen (default 768)
  --frames N          in the window: run N frames, then exit (with --screenshot, write it first);
                      with --exec the frames are counted from the end of the file's commands
  --screenshot FILE   with --frames: write a PNG of the last frame to FILE
  --bench-frames N    in the window: run N frames as fast as possible and print their times
                      (after the --exec file, which can set the scene up)
  --verbose           echo the diagnostic log to standard error (on in the window)
  --help              show this text

Exit status: 0 when the run ended normally and every expect held, 1 when an expect
failed, 2 for bad options, a bad data file in the assets folder, a console file that cannot
be read or a command that failed, 3 when a headless run's progress could not be saved
(another program held the store).
)";

// A frames or benchFrames of 0 means the option was not given; the parser refuses 0 as a value, so
// the two cases cannot be confused.
struct Options {
  bool headless = false;
  std::optional<std::string> exec;
  std::optional<std::string> dataDir;
  bool memoryStore = false;
  std::string assetsDir = content::DefaultAssetsDir();
  std::optional<unsigned> seed;
  int width = 1024, height = 768;
  int frames = 0;
  std::optional<std::string> screenshot;
  int benchFrames = 0;
  bool verbose = false;
};

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int BadOption(const std::string& message) {
  std::fprintf(stderr, "ridgeline: %s\nTry 'ridgeline --help' for the options.\n", message.c_str());
  return 2;
}

// Parses the command line; returns an exit status when the run should end at once.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty value is refused like a missing one: `--data-dir ""` would put the store in
    // whatever folder the game was started from.
    auto value = [&](std::string& out) {
      // Whatever comes next is taken as the value, even if it looks like an option: `--exec
      // --headless` names a file called "--headless".
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      // Moving i past the value keeps the loop from reading it again as an option.
      out = args[++i];
      return true;
    };
    // long long: a seed goes up to 4294967295, past a 32-bit long (as wasm's is).
    auto number = [&](long long low, long long high, long long& out) {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      out = std::strtoll(text.c_str(), &end, 10);
      // The whole text must be a number: for "12x" the parse stops at the x, so it is refused. A
      // number too big for long long is clamped by strtoll to the largest one, which then fails
      // the range check.
      return !text.empty() && *end == '\0' && out >= low && out <= high;
    };
    std::string text;
    long long n = 0;
    // Help ends the parse at once with status 0, so arguments after it are not looked at, while a
    // bad one before it has already ended the run with 2.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--exec") {
      if (!value(text)) return BadOption("--exec needs a FILE");
      options.exec = text;
    } else if (arg == "--data-dir") {
      if (!value(text)) return BadOption("--data-dir needs a DIR");
      options.dataDir = text;
    } else if (arg == "--assets") {
      if (!value(text) || text.empty()) return BadOption("--assets needs a DIR");
      options.assetsDir = text;
    } else if (arg == "--memory-store") {
      options.memoryStore = true;
    } else if (arg == "--seed") {
      if (!number(0, 4294967295LL, n)) return BadOption("--seed needs a whole number from 0 to 4294967295");
      options.seed = static_cast<unsigned>(n);
    } else if (arg == "--width" || arg == "--height") {
      if (!number(320, 8192, n)) return BadOption(arg + " needs a whole number of pixels from 320 to 8192");
      (arg == "--width" ? options.width : options.height) = static_cast<int>(n);
    } else if (arg == "--frames" || arg == "--bench-frames") {
      if (!number(1, 10000000, n)) return BadOption(arg + " needs a whole number of frames from 1");
      (arg == "--frames" ? options.frames : options.benchFrames) = static_cast<int>(n);
    } else if (arg == "--screenshot") {
      if (!value(text)) return BadOption("--screenshot needs a FILE");
      options.screenshot = text;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else {
      return BadOption("unknown option " + arg);
    }
  }
  // Rules between options wait until the loop is done, so the order in which they were typed does
  // not matter.
  if (options.headless && !options.exec) return BadOption("--headless needs --exec FILE: there is nothing else to run");
  if (options.screenshot && options.frames == 0) return BadOption("--screenshot needs --frames N: the frame to take");
  if (options.headless && (options.frames || options.benchFrames || options.screenshot))
    return BadOption("--frames, --screenshot and --bench-frames need the window; headless runs draw nothing");
  if (options.memoryStore && options.dataDir) return BadOption("--memory-store and --data-dir cannot be used together");
  // A file that cannot be run ends the run before the store is opened.
  std::string error;
  // Only a check: main loads the file into its console later, once the engine exists.
  if (options.exec && !rl::Console::CanLoad(*options.exec, &error)) {
    std::fprintf(stderr, "ridgeline: %s\n", error.c_str());
    return 2;
  }
  // No value means carry on. Status 0 is still a value, which is how --help ends the run in main.
  return std::nullopt;
}

// A bad data file is one line naming the file and key; the game does not start on half its data.
bool LoadAuthoredData(const Options& options) {
  std::string error;
  if (!content::LoadDesignerData(options.assetsDir, &error)) {
    std::fprintf(stderr, "ridgeline: %s\n", error.c_str());
    return false;
  }
  return true;
}

std::unique_ptr<rl::SettingsStore> OpenStore(const Options& options) {
  // Tested first, though ParseOptions has already refused --memory-store together with --data-dir.
  if (options.memoryStore) return rl::SettingsStore::OpenInMemory();
  const std::filesystem::path file =
      options.dataDir ? std::filesystem::path(*options.dataDir) / "settings.db" : rl::DefaultStoreFile();
  return rl::SettingsStore::OpenFile(file);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto status = ParseOptions(argc, argv, options)) return *status;
  if (!LoadAuthoredData(options)) return 2;

  const bool echo = options.verbose || !options.headless;
  rl::log::SetEcho(echo);
  if (options.seed) rl::Random::Seed(*options.seed);

  std::unique_ptr<rl::SettingsStore> store = OpenStore(options);

  rl::Engine engine(content::MakeBuildList(), content::MakePrefabs());
  rl::Prefs::Use(store.get());
  content::RegisterGameNames(rl::Names(), rl::Commands());
  rl::Console console;
  if (options.exec) {
    engine.input().AllowDeveloperKeys();  // a developer's run: the shop's cash key answers
    std::string error;
    if (!console.LoadFile(*options.exec, &error)) {
      std::fprintf(stderr, "ridgeline: %s\n", error.c_str());
      return 2;
    }
  }
  // What the store has to tell the player reaches the window and standard error, verbose or not.
  auto tellPlayer = [&](const std::string& text) {
    rl::Log(text);
    if (!echo) std::fprintf(stderr, "ridgeline: %s\n", text.c_str());
    engine.services().ShowToast(text, rl::ToastLength::Long);
  };
  if (!store->recoveryNotice().empty()) tellPlayer(store->recoveryNotice());
  store->OnTrouble(tellPlayer);

  // The end of every run: the engine's last commit and the store's last save.
  auto finish = [&](int status) {
    engine.Shutdown();
    // Writes that another program kept from the file are lost: a headless run says so in its status.
    const bool saved = store->Flush();
    store->OnTrouble(nullptr);
    if (!saved && options.headless && status == 0) status = 3;
    rl::Prefs::Use(nullptr);
    return status;
  };

  int status = 0;
  if (options.headless) {
    engine.SetScreenSize(options.width, options.height);
    engine.Start();
    while (!engine.quitRequested() && console.BeforeFrame()) {
      engine.Frame(rl::kScriptFrameSeconds);
      console.AfterFrame();
    }
    status = console.exitCode();
  } else {
    rl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.frames = options.frames;
    window.screenshot = options.screenshot.value_or("");
    window.benchFrames = options.benchFrames;
    window.ended = finish;  // the browser's frames outlive this call (see RunWindow)
    // The scenes draw the generated art only in a window; it is made (or read from the cache)
    // while the window opens, and taken before the first hunting scene is built. The browser makes it slower
    // than the desktop, so the page's first menu frame comes first and the art right after it
    // (a hunting scene opened sooner makes it as it is built); the page then keeps it for the
    // next visit.
    rl::WindowDraws() = true;
#ifdef __EMSCRIPTEN__
    rl::web::AfterFirstFramesAndArtCache([] {
      content::PrepareArt();
      rl::web::KeepArtCache();
    });
#else
    content::PrepareArtInBackground();
#endif
    // The quality tier: the player's choice (or the game's, kept from an earlier run), else chosen
    // from the first frames' times. A console file's run keeps one tier (the low one, unless it
    // sets render.quality), so that its pictures and checks come out the same on any machine.
    const int storedQuality = keys::QualityTierOf(rl::Prefs::GetInt(keys::Quality));
    rl::QualityTier() = storedQuality ? storedQuality : options.exec ? 1 : 2;
    rl::QualityAutomatic() = storedQuality == 0 && !options.exec;
    window.qualityChosen = [](int tier) { rl::Prefs::SetInt(keys::Quality, tier); };
    engine.SetAudio(rl::OpenSoundOrSilence(sounds::All()));
    engine.Start();
    status = rl::RunWindow(engine, console, window);
  }
  return finish(status);
}
