#pragma once
// The developer console: commands and named values that drive the game without a person.
//
// Headless, a file of commands runs frame by frame (`--headless --exec FILE`); in the window
// the same file runs at the real frame rate (each frame still a sixtieth of a second of game
// time: kScriptFrameSeconds), and the overlay (back-quote key) takes typed lines.
// Commands that need frames (frames, run, until, tap, drag, hold, key, aim, screenshot) queue
// them; the loop asks BeforeFrame() before each frame and AfterFrame() after.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/Commands.h"

namespace rl {

// Drives the running engine, which it finds as game code does (through its subsystems' accessors).
class Console {
 public:
  Console();

  // Sources of commands
  // The script to run; false, naming the file, when it is missing, a folder, a pipe or a device,
  // larger than 4 MB or unreadable.
  bool LoadFile(const std::string& path, std::string* error);
  // Whether LoadFile could read `path` (so a run can refuse it before it opens anything).
  static bool CanLoad(const std::string& path, std::string* error);
  void Submit(const std::string& line);  // a line typed into the overlay

  // Driving (called by the loop around every frame)
  // Runs commands until one needs a frame; false when the script is over and nothing is queued.
  bool BeforeFrame();
  void AfterFrame();
  bool scriptFinished() const;
  int exitCode() const { return exitCode_; }  // 0 all held, 1 an expect failed, 2 an error

  // Output: printed lines (stdout headless; the overlay's scroll-back in the window).
  std::function<void(const std::string&)> output;
  // Writes a PNG of the frame just drawn; unset headless (where `screenshot` is an error).
  std::function<bool(const std::string& file, std::string* error)> captureScreenshot;

  // ---- What the commands use ----
  // A named value's text: a registered name, a prefixed one (store., active., count., pos.,
  // rot., fov., ui., enabled.) or OBJECT.Class.field; nullopt, with the reason, when none.
  std::optional<std::string> ReadName(const std::string& name, std::string* error) const;
  bool WriteName(const std::string& name, const std::string& text, std::string* error);
  // A command that cannot be carried out: "FILE:LINE: error: message"; a script stops (exit 2).
  void Fail(const ScriptLine& line, const std::string& message);
  // An expectation that did not hold: "expect failed (FILE:LINE): what"; the script runs on (exit 1).
  void ExpectFailed(const ScriptLine& line, const std::string& what);
  void Queue(FrameRun run);  // frames to run before the next command
  void Stop(const ScriptLine& line);  // a script ends here; a typed `quit` quits the game
  // The diagnostic log since the last clear-log
  bool LogHas(const std::string& text) const;
  void ClearLog();
  std::string Dump();  // one line of JSON with the observable state
  // Writes a PNG of the next frame to `file` (false with a failure where nothing is drawn).
  bool RequestScreenshot(const ScriptLine& line, const std::string& file);

 private:
  bool Execute(const ScriptLine& line);  // false: a fatal error (exit 2) in a script
  bool RunQueuedFrame();                 // true: a queued frame is to run now

  std::vector<ScriptLine> script_;
  std::size_t next_ = 0;
  std::deque<ScriptLine> typed_;
  int typedCount_ = 0;  // lines typed so far, to number them
  int exitCode_ = 0;
  bool stopped_ = false;
  std::size_t logSeen_ = 0;    // log lines before this index were cleared by clear-log
  std::size_t logDumped_ = 0;  // log lines before this index were shown by an earlier dump
  std::deque<FrameRun> frames_;  // frames asked for, in order; each produced as it runs
  std::optional<std::string> screenshotFile_;
  std::optional<ScriptLine> screenshotLine_;
  bool captureThisFrame_ = false;
  std::size_t faults_ = 0;  // faults reported so far, typed lines' included
};

}  // namespace rl
