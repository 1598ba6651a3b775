#include "platform/window/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/console/Console.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/QualityChooser.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/store/WebStoreMirror.h"
#include "platform/window/ConsoleOverlay.h"
#include "platform/window/ImGuiPainter.h"
#include "platform/window/PngWriter.h"
#include "platform/window/Window.h"
#include "platform/window/WebPage.h"
#include "platform/window/WindowInput.h"

namespace rl {
namespace {

using WallClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

#ifndef __EMSCRIPTEN__  // the browser paces its own frames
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
#endif

// Seconds since the process was started (by the kernel's count, so the loading of the shared
// libraries and everything before main is in it; in the browser, since the page began to load),
// or a negative number where that is unknown.
double SecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
  return emscripten_get_now() / 1000;  // the page's clock starts as the browser starts loading it
#endif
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
      drewScene_ = renderer_.Render(window.drawableWidth(), window.drawableHeight());
      painter.ShowBackdrop(!drewScene_);
    };
  }
  ~RenderHook() { engine_.onRender = nullptr; }
  RenderHook(const RenderHook&) = delete;
  RenderHook& operator=(const RenderHook&) = delete;
  const gl::GlRenderer& renderer() const { return renderer_; }
  bool drewScene() const { return drewScene_; }  // in the last frame: a camera drew

 private:
  Engine& engine_;
  gl::GlRenderer renderer_;
  bool drewScene_ = false;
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
#ifdef __EMSCRIPTEN__
  // The browser's back is the phone's back key, as SDL reports that key on a phone.
  for (int n = web::TakeBackPresses(); n > 0; --n)
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event back{};
      back.type = type;
      back.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
      back.key.keysym.sym = SDLK_AC_BACK;
      SDL_PushEvent(&back);
    }
#endif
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
          if (overlay.hasKeyboard()) engine.input().AllowDeveloperKeys();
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

// One run of the window: everything the loop keeps from frame to frame. Frame() makes exactly
// one frame (events, console, engine frame, drawing, swap) and says whether to go on; the
// desktop paces the calls itself, the browser calls it once per animation frame.
class WindowRun {
 public:
  WindowRun(Engine& engine, Console& console, const WindowOptions& options, std::unique_ptr<Window> window)
      : engine_(engine),
        console_(console),
        window_(std::move(window)),
        painter_(engine, window_->fonts()),
        overlay_(console),
        hookup_(engine, console, painter_, overlay_, *window_),
        renderHook_(engine, painter_, *window_),
        openTimer_(engine, painter_),
        scripted_(!console.scriptFinished()),
        benchmarking_(options.benchFrames > 0),
        lastFrame_(benchmarking_ ? options.benchFrames : options.frames),  // 0: no end of its own
        screenshot_(options.screenshot),
        qualityChosen_(options.qualityChosen),
        counting_(!scripted_) {  // the counted frames follow a console script that sets the scene up
    overlay_.Show(options.showConsoleAtStart);
    if (options.showConsoleAtStart) engine.input().AllowDeveloperKeys();
#ifdef __EMSCRIPTEN__
    web::TrapBackButton();
#else
    if (benchmarking_) SDL_GL_SetSwapInterval(0);
#endif
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // Makes one frame; false when the run is over (status() then holds its exit status).
  bool Frame();
  // Whether the caller waits between frames (a benchmark runs them as fast as they go).
  bool paced() const { return !benchmarking_; }
  const Window& window() const { return *window_; }
  bool quitByGame() const { return quitByGame_; }  // the run ended because the game quit
  // Ends the run: the frame log line, and the run's exit status.
  int Finish() {
    Log(stats_.Summary());
    return status_;
  }

 private:
  bool End(int status) {
    status_ = status;
    return false;
  }

  Engine& engine_;
  Console& console_;
  std::unique_ptr<Window> window_;
  ImGuiPainter painter_;
  ConsoleOverlay overlay_;
  Hookup hookup_;
  RenderHook renderHook_;
  SceneOpenTimer openTimer_;
  const bool scripted_, benchmarking_;
  const int lastFrame_;
  const std::string screenshot_;
  const std::function<void(int)> qualityChosen_;
  std::optional<QualityChooser> chooser_;  // while the tier is chosen automatically
  WindowInput input_;
  FrameEvents events_;
  FrameStats stats_;
  BenchRecord bench_;
  int framesRun_ = 0;
  bool counting_;
  WallClock::time_point previous_ = WallClock::now() - std::chrono::duration_cast<WallClock::duration>(Seconds(1.0 / 60));
  int status_ = 0;
  bool quitByGame_ = false;
#ifdef __EMSCRIPTEN__
  web::StoreMirror mirror_{[this](const std::string& text) {
    Log(text);
    engine_.services().ShowToast(text, ToastLength::Long);
  }};
#endif
};

bool WindowRun::Frame() {
  const WallClock::time_point start = WallClock::now();
  if (!PollEvents(*window_, engine_, overlay_, input_, events_))
    return End(scripted_ ? console_.exitCode() : 0);  // closed before the script's end: what it found so far
  if (!console_.BeforeFrame() && scripted_ && !counting_) {
    if (lastFrame_ == 0 || console_.exitCode() != 0) return End(console_.exitCode());
    counting_ = true;
  }
  window_->BeginFrame();
  openTimer_.BeforeFrame();
  const bool scriptFrame = scripted_ && !counting_;
  engine_.Frame(scriptFrame ? kScriptFrameSeconds : static_cast<float>(Seconds(start - previous_).count()));  // the painter paints inside
  openTimer_.AfterEngineFrame();
#ifdef __EMSCRIPTEN__
  mirror_.AfterFrame(Prefs::Current());  // the engine's frame ended with the store's commit
#endif
  previous_ = start;
  overlay_.Draw();
  window_->EndFrame();
  console_.AfterFrame();  // a screenshot reads the frame here, before it is shown
  const bool ending = counting_ && lastFrame_ > 0 && ++framesRun_ >= lastFrame_;
  if (ending && !screenshot_.empty()) {
    std::string writeError;
    if (!WritePng(screenshot_, window_->drawableWidth(), window_->drawableHeight(), window_->ReadFrame(), &writeError)) {
      std::fprintf(stderr, "ridgeline: %s\n", writeError.c_str());
      return End(1);
    }
  }
  // While the tier is being chosen, a frame's time is its drawing's, not the display's wait.
  const bool choosing = QualityAutomatic() && renderHook_.drewScene() && !scriptFrame;
  if (choosing) glFinish();
  const double madeMs = std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
  window_->Present();
  if (choosing) {
    if (!chooser_) chooser_.emplace(QualityTier());
    chooser_->AddFrame(madeMs);
    if (chooser_->tier() != QualityTier()) Log("Window: quality tier " + std::to_string(chooser_->tier()) + " next, by the frames' times");
    QualityTier() = chooser_->tier();
    if (chooser_->decided()) {
      QualityAutomatic() = false;
      chooser_.reset();
      Log("Window: quality tier " + std::to_string(QualityTier()) + " chosen");
      if (qualityChosen_) qualityChosen_(QualityTier());
    }
  } else if (!QualityAutomatic()) {
    chooser_.reset();
  }
  if (stats_.frames() == 0) {
    // How long a player waits from launching the game to a screen that takes their taps.
    const double age = SecondsSinceProcessStart();
    if (age >= 0) Log("Window: first frame shown " + std::to_string(static_cast<int>(age * 1000 + 0.5)) + " ms after the process started");
  }
  stats_.Add(WallClock::now() - start);
  openTimer_.AfterWholeFrame(WallClock::now() - start);
  if (benchmarking_ && counting_) bench_.Add(WallClock::now() - start);
  if (ending) {
    if (benchmarking_) {
      std::printf("%s\n", bench_.Line(window_->drawableWidth(), window_->drawableHeight()).c_str());
      std::fflush(stdout);
      const gl::RenderStats& drawn = renderHook_.renderer().lastFrame();
      Log("Renderer: the last frame drew " + std::to_string(drawn.cameras) + " cameras in " +
          std::to_string(drawn.drawCalls) + " draw calls, " + std::to_string(drawn.instances) + " mesh renderers (" +
          std::to_string(drawn.culled) + " outside the view), " + std::to_string(drawn.meshesOnGpu) + " meshes on the GPU");
    }
    return End(scripted_ ? console_.exitCode() : 0);
  }
  if (engine_.quitRequested()) {
    quitByGame_ = true;
    return End(scripted_ ? console_.exitCode() : 0);
  }
  return true;
}

// Opens the window and hooks it up, or says why it cannot on standard error.
std::unique_ptr<WindowRun> StartRun(Engine& engine, Console& console, const WindowOptions& options) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Ridgeline", options.width, options.height, &error);
  if (!window) {
    std::fprintf(stderr, "ridgeline: no display: %s\n"
                         "ridgeline: to run a console file without a window: ridgeline --headless --exec FILE\n",
                 error.c_str());
    return nullptr;
  }
  Log("Window: " + window->description());
  if (!window->fontNote().empty()) Log("Window: " + window->fontNote());
  engine.SetScreenSize(window->drawableWidth(), window->drawableHeight());
  return std::make_unique<WindowRun>(engine, console, options, std::move(window));
}

#ifdef __EMSCRIPTEN__
// The browser's frame loop: the run, and what ends it. It lives as long as the page, so the
// last frame stays on the canvas after the run.
struct WebLoop {
  std::unique_ptr<WindowRun> run;
  std::function<void(int)> ended;
};

void WebFrame(void* arg) {
  auto* loop = static_cast<WebLoop*>(arg);
  if (loop->run->Frame()) return;
  emscripten_cancel_main_loop();
  const int status = loop->run->Finish();
  if (loop->ended) loop->ended(status);
  web::StoreMirror::CopyNow();  // after the store's last save
  web::TellRunEnded(status);
  if (loop->run->quitByGame()) web::LeavePage();
}
#endif

}  // namespace

int RunWindow(Engine& engine, Console& console, const WindowOptions& options) {
  std::unique_ptr<WindowRun> run = StartRun(engine, console, options);
  if (!run) {
#ifdef __EMSCRIPTEN__
    web::TellRunEnded(1);
#endif
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // The browser calls one frame per display refresh (requestAnimationFrame). The call does not
  // return: it unwinds to the browser with this stack (and main's) kept, so what the run refers
  // to stays alive.
  emscripten_set_main_loop_arg(WebFrame, new WebLoop{std::move(run), options.ended}, 0, 1);
  return 0;  // not reached
#else
  FrameLimiter limiter;
  while (run->Frame())
    if (run->paced()) limiter.Wait(Time::targetFrameRate(), run->window().vsync(), run->window().refreshRate());
  return run->Finish();
#endif
}

}  // namespace rl
