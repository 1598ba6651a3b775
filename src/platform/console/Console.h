#pragma once
// The developer console: commands and named values that drive the game without a person.
//
// Headless, a file of commands runs frame by frame (`--headless --exec FILE`); in the window
// the same file runs at the real frame rate, and the overlay (back-quote key) takes typed lines.
// Commands that need frames (frames, run, tap, drag, hold, key, aim, screenshot) set up input
// for the coming frames; the loop asks BeforeFrame() before each frame and AfterFrame() after.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace rl {

class Engine;

class Console {
 public:
  explicit Console(Engine& engine);

  // Sources of commands
  bool LoadFile(const std::string& path, std::string* error);  // the script to run
  void Submit(const std::string& line);                         // a line typed into the overlay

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

 private:
  struct Line {
    std::string file;
    int number;
    std::string text;
  };
  bool Execute(const Line& line);  // false: a fatal error (exit 2) in a script
  void Fail(const Line& line, const std::string& message);
  std::optional<std::string> ReadName(const std::string& name, std::string* error) const;
  std::string Dump();

  Engine& engine_;
  std::vector<Line> script_;
  std::size_t next_ = 0;
  std::vector<Line> typed_;
  int typedCount_ = 0;  // lines typed so far, to number them
  int exitCode_ = 0;
  bool stopped_ = false;
  std::size_t logSeen_ = 0;       // log lines before this index were cleared by clear-log
  std::size_t logDumped_ = 0;     // log lines before this index were shown by an earlier dump
  // Input for coming frames: each entry runs before one frame.
  std::vector<std::function<void()>> frameInputs_;
  std::optional<std::string> screenshotFile_;
  std::optional<Line> screenshotLine_;
  bool captureThisFrame_ = false;
  bool typedLineRunning_ = false;  // errors of typed lines are shown, not fatal
};

}  // namespace rl
