#include "platform/window/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "platform/console/Console.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/ConsoleOverlay.h"
#include "platform/window/ImGuiPainter.h"
#include "platform/window/PngWriter.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"

namespace rl {
namespace {

using WallClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Keeps frames apart: at the target rate when one is set below the display's, and otherwise
// never faster than a little above the display's rate. Vsync alone is not trusted to pace the
// loop: some drivers accept it and then swap at once, which would spin the CPU.
class FrameLimiter {
 public:
  void Wait(int targetFrameRate, bool vsync, int refreshRate) {
    double rate = vsync ? refreshRate * 1.25 : refreshRate;  // with working vsync the swap paces first
    if (targetFrameRate > 0 && (!vsync || targetFrameRate < refreshRate)) rate = targetFrameRate;
    const WallClock::time_point now = WallClock::now();
    const auto period = std::chrono::duration_cast<WallClock::duration>(Seconds(1.0 / rate));
    deadline_ += period;
    // After a stall, start afresh rather than rushing frames to catch up.
    if (deadline_ < now - period) deadline_ = now;
    std::this_thread::sleep_until(deadline_);
  }

 private:
  WallClock::time_point deadline_ = WallClock::now();
};

// Seconds since the process was started (by the kernel's count, so the loading of the shared
// libraries and everything before main is in it), or a negative number where that is unknown.
double SecondsSinceProcessStart() {
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces; the fields after it are plain numbers.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int n = 3; n < 22 && fields >> field; ++n) {}  // fields 3 to 21
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec sinceBoot{};
  if (clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) return -1;
  const double now = static_cast<double>(sinceBoot.tv_sec) + static_cast<double>(sinceBoot.tv_nsec) * 1e-9;
  return now - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// How long frames take to make (events to swap, without the limiter's wait), for the log.
class FrameStats {
 public:
  void Add(Seconds work) {
    ++frames_;
    total_ += work.count();
    slowest_ = std::max(slowest_, work.count());
  }
  long frames() const { return frames_; }
  std::string Summary() const {
    if (frames_ == 0) return "Window: no frames drawn";
    char text[160];
    std::snprintf(text, sizeof text, "Window: %ld frames, %.2f ms each on average to make, slowest %.2f ms", frames_,
                  1000 * total_ / static_cast<double>(frames_), 1000 * slowest_);
    return text;
  }

 private:
  long frames_ = 0;
  double total_ = 0, slowest_ = 0;
};

// Hooks the window into the engine and the console, and unhooks it on every way out.
class Hookup {
 public:
  Hookup(Engine& engine, Console& console, FramePainter& painter, ConsoleOverlay& overlay, const Window& window)
      : engine_(engine), console_(console), previousOutput_(console.output) {
    engine.SetPainter(&painter);
    engine.services().launchBrowser = true;
    console.output = [&overlay](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      overlay.Print(line);
    };
    // Called by the console after the frame is drawn and before it is shown.
    console.captureScreenshot = [&window](const std::string& file, std::string* error) {
      return WritePng(file, window.drawableWidth(), window.drawableHeight(), window.ReadFrame(), error);
    };
  }
  ~Hookup() {
    engine_.SetPainter(nullptr);
    console_.output = previousOutput_;
    console_.captureScreenshot = nullptr;
  }
  Hookup(const Hookup&) = delete;
  Hookup& operator=(const Hookup&) = delete;

 private:
  Engine& engine_;
  Console& console_;
  std::function<void(const std::string&)> previousOutput_;
};

// How long a scene takes to open in the window: from the painter's end (the old scene's last
// frame is drawn; its destroys and the new scene's build follow) to the end of the engine's
// frame, and then the new scene's first whole frame (its meshes go to the GPU there). Logged,
// so that `--verbose` runs show each opening.
class SceneOpenTimer : public FramePainter {
 public:
  SceneOpenTimer(Engine& engine, FramePainter& painter) : engine_(engine), painter_(painter) {
    engine.SetPainter(this);
  }
  ~SceneOpenTimer() override { engine_.SetPainter(&painter_); }
  SceneOpenTimer(const SceneOpenTimer&) = delete;
  SceneOpenTimer& operator=(const SceneOpenTimer&) = delete;

  void Paint() override {
    painter_.Paint();
    painted_ = WallClock::now();
  }
  void BeforeFrame() { before_ = engine_.activeScene(); }
  // After the engine's frame: notes an opening (the scene changed inside that frame).
  void AfterEngineFrame() {
    const ActiveScene& now = engine_.activeScene();
    if (now.buildIndex == before_.buildIndex && now.name == before_.name) return;
    building_ = Seconds(WallClock::now() - painted_).count();
    opening_ = now.name;
  }
  // After a whole frame: the first frame of a scene opened in the frame before ends the record.
  void AfterWholeFrame(Seconds work) {
    if (!firstFrameDue_) {
      firstFrameDue_ = !opening_.empty();
      return;
    }
    firstFrameDue_ = false;
    char text[200];
    std::snprintf(text, sizeof text, "Window: opened '%s' in %.1f ms (build %.1f ms, first frame %.1f ms)", opening_.c_str(),
                  1000 * (building_ + work.count()), 1000 * building_, 1000 * work.count());
    Log(text);
    opening_.clear();
  }

 private:
  Engine& engine_;
  FramePainter& painter_;
  ActiveScene before_;
  WallClock::time_point painted_ = WallClock::now();
  double building_ = 0;
  std::string opening_;
  bool firstFrameDue_ = false;
};

// Frame times of a benchmark run, and the one line it ends with.
class BenchRecord {
 public:
  void Add(Seconds work) { milliseconds_.push_back(1000 * work.count()); }
  std::string Line(int width, int height) const {
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    if (n == 0) return "bench: 0 frames";
    double total = 0;
    for (double ms : sorted) total += ms;
    const double mean = total / static_cast<double>(n);
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    const double p95 = sorted[std::min(n - 1, static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n))) - 1)];
    char text[200];
    std::snprintf(text, sizeof text, "bench: %zu frames at %dx%d, median %.2f ms, mean %.2f ms, p95 %.2f ms (%.1f fps)", n,
                  width, height, median, mean, p95, mean > 0 ? 1000 / mean : 0.0);
    return text;
  }

 private:
  std::vector<double> milliseconds_;
};

// Draws the scene's cameras inside the engine's frame, and tells the painter whether the
// backdrop is needed (nothing drew: no camera). Unhooks itself on every way out.
class RenderHook {
 public:
  RenderHook(Engine& engine, ImGuiPainter& painter, const Window& window) : engine_(engine), renderer_(engine.world()) {
    engine.onRender = [this, &painter, &window] {
      painter.ShowBackdrop(!renderer_.Render(window.drawableWidth(), window.drawableHeight()));
    };
  }
  ~RenderHook() { engine_.onRender = nullptr; }
  RenderHook(const RenderHook&) = delete;
  RenderHook& operator=(const RenderHook&) = delete;
  const gl::GlRenderer& renderer() const { return renderer_; }

 private:
  Engine& engine_;
  gl::GlRenderer renderer_;
};

WindowGeometry GeometryOf(const Window& window) {
  return {window.windowWidth(), window.windowHeight(), window.drawableWidth(), window.drawableHeight()};
}

// ImGui 1.86 reads keys as held or not once a frame, so a key that goes down and up (or up and
// down again) between two frames would be lost: a quick Enter, or Up Up in the overlay. A
// frame's events stop before a key's second event; it and every later event wait, in order,
// for the next frame.
class FrameEvents {
 public:
  std::vector<SDL_Event> Take() {
    std::vector<SDL_Event> pending = std::exchange(held_, {});
    for (SDL_Event event; SDL_PollEvent(&event);) pending.push_back(event);
    std::vector<SDL_Event> now;
    std::vector<SDL_Scancode> keys;  // keys that changed in this frame
    for (const SDL_Event& event : pending) {
      const bool isKey = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
      const bool secondChange = isKey && std::find(keys.begin(), keys.end(), event.key.keysym.scancode) != keys.end();
      if (!held_.empty() || secondChange) {
        held_.push_back(event);
        continue;
      }
      if (isKey) keys.push_back(event.key.keysym.scancode);
      now.push_back(event);
    }
    return now;
  }

 private:
  std::vector<SDL_Event> held_;
};

// Hands the frame's events to ImGui, the overlay and the game; false when the window closes.
bool PollEvents(Window& window, Engine& engine, ConsoleOverlay& overlay, WindowInput& input, FrameEvents& events) {
  bool open = true;
  for (const SDL_Event& event : events.Take()) {
    // The toggle key types nothing into the overlay's input line.
    if (event.type == SDL_TEXTINPUT && std::strcmp(event.text.text, "`") == 0) continue;
    window.Forward(event);
    switch (event.type) {
      case SDL_QUIT: open = false; continue;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window.RefreshSize())
          engine.SetScreenSize(window.drawableWidth(), window.drawableHeight());
        // A finger held while the window loses the focus never reports its lift.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.CancelAll(engine.input());
        continue;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKQUOTE) {
          if (event.key.repeat) continue;
          const bool overlayHadKeys = overlay.hasKeyboard();
          overlay.Toggle();
          if (!overlayHadKeys) engine.input().KeyDown(KeyCode::Backquote);
          continue;
        }
        if (event.key.keysym.sym == SDLK_ESCAPE && overlay.hasKeyboard()) {
          overlay.Show(false);
          continue;
        }
        break;
      default: break;
    }
    const WindowGeometry geometry = GeometryOf(window);
    const Rect covered = overlay.area(static_cast<float>(geometry.drawableWidth), static_cast<float>(geometry.drawableHeight));
    input.Handle(event, geometry, covered, !overlay.hasKeyboard(), engine.input());
  }
  return open;
}

}  // namespace

int RunWindow(Engine& engine, Console& console, const WindowOptions& options) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Ridgeline", options.width, options.height, &error);
  if (!window) {
    std::fprintf(stderr, "ridgeline: no display: %s\n"
                         "ridgeline: to run a console file without a window: ridgeline --headless --exec FILE\n",
                 error.c_str());
    return 1;
  }
  Log("Window: " + window->description());
  if (!window->fontNote().empty()) Log("Window: " + window->fontNote());
  engine.SetScreenSize(window->drawableWidth(), window->drawableHeight());

  ImGuiPainter painter(engine, window->fonts());
  ConsoleOverlay overlay(console);
  overlay.Show(options.showConsoleAtStart);
  Hookup hookup(engine, console, painter, overlay, *window);
  RenderHook renderHook(engine, painter, *window);
  SceneOpenTimer openTimer(engine, painter);

  const bool scripted = !console.scriptFinished();
  WindowInput input;
  FrameEvents events;
  FrameLimiter limiter;
  FrameStats stats;
  BenchRecord bench;
  const bool benchmarking = options.benchFrames > 0;
  const int lastFrame = benchmarking ? options.benchFrames : options.frames;  // 0: no end of its own
  if (benchmarking) SDL_GL_SetSwapInterval(0);
  int framesRun = 0;
  bool counting = !scripted;  // the counted frames follow a console script that sets the scene up
  WallClock::time_point previous = WallClock::now() - std::chrono::duration_cast<WallClock::duration>(Seconds(1.0 / 60));
  int status = 0;
  while (true) {
    const WallClock::time_point start = WallClock::now();
    if (!PollEvents(*window, engine, overlay, input, events)) {
      if (scripted) status = console.exitCode();  // closed before the script's end: what it found so far
      break;
    }
    if (!console.BeforeFrame() && scripted && !counting) {
      if (lastFrame == 0 || console.exitCode() != 0) {
        status = console.exitCode();
        break;
      }
      counting = true;
    }
    window->BeginFrame();
    openTimer.BeforeFrame();
    const bool scriptFrame = scripted && !counting;
    engine.Frame(scriptFrame ? kScriptFrameSeconds : static_cast<float>(Seconds(start - previous).count()));  // the painter paints inside
    openTimer.AfterEngineFrame();
    previous = start;
    overlay.Draw();
    window->EndFrame();
    console.AfterFrame();  // a screenshot reads the frame here, before it is shown
    const bool ending = counting && lastFrame > 0 && ++framesRun >= lastFrame;
    if (ending && !options.screenshot.empty()) {
      std::string writeError;
      if (!WritePng(options.screenshot, window->drawableWidth(), window->drawableHeight(), window->ReadFrame(), &writeError)) {
        std::fprintf(stderr, "ridgeline: %s\n", writeError.c_str());
        status = 1;
        break;
      }
    }
    window->Present();
    if (stats.frames() == 0) {
      // How long a player waits from launching the game to a screen that takes their taps.
      const double age = SecondsSinceProcessStart();
      if (age >= 0) Log("Window: first frame shown " + std::to_string(static_cast<int>(age * 1000 + 0.5)) + " ms after the process started");
    }
    stats.Add(WallClock::now() - start);
    openTimer.AfterWholeFrame(WallClock::now() - start);
    if (benchmarking && counting) bench.Add(WallClock::now() - start);
    if (ending) {
      if (benchmarking) {
        std::printf("%s\n", bench.Line(window->drawableWidth(), window->drawableHeight()).c_str());
        std::fflush(stdout);
        const gl::RenderStats& drawn = renderHook.renderer().lastFrame();
        Log("Renderer: the last frame drew " + std::to_string(drawn.cameras) + " cameras in " +
            std::to_string(drawn.drawCalls) + " draw calls, " + std::to_string(drawn.instances) + " mesh renderers (" +
            std::to_string(drawn.culled) + " outside the view), " + std::to_string(drawn.meshesOnGpu) + " meshes on the GPU");
      }
      status = scripted ? console.exitCode() : 0;
      break;
    }
    if (engine.quitRequested()) {
      if (scripted) status = console.exitCode();
      break;
    }
    if (!benchmarking) limiter.Wait(Time::targetFrameRate(), window->vsync(), window->refreshRate());
  }
  Log(stats.Summary());
  return status;
}

}  // namespace rl
