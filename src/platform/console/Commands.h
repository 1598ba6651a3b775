#pragma once
// The console's commands: one table of small functions, the built-in commands and the game's
// alike (the game adds those that need what the engine layer does not know, as `aim` needs the
// player's look). A command reads its words through a CommandCall, acts, and queues the frames
// it needs; a fault is reported once, through the call, naming FILE:LINE.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Console;

// ---- Frames ----
// A console script's frame is a sixtieth of a second of game time, headless and in the window
// alike, so a script finds the same game wherever it runs (the window paces those frames by the
// display; only the player's own frames follow the wall clock).
inline constexpr int kScriptFramesPerSecond = 60;
inline constexpr float kScriptFrameSeconds = 1.0f / kScriptFramesPerSecond;

// ---- Limits ----
// The most frames one command may ask for: 46 hours at 60 frames a second, far beyond any
// test, so a slip of the finger (`frames 3e9`) is an error and not a run that never ends.
inline constexpr std::int64_t kMostFrames = 10'000'000;
inline constexpr double kMostSeconds = static_cast<double>(kMostFrames) / kScriptFramesPerSecond;

// ---- Lines and frames ----
// One line of commands and where it came from. A line typed into the overlay ("console") shows
// its faults without ending anything.
struct ScriptLine {
  std::string file;
  int number = 0;
  std::string text;
  bool typed = false;
  std::string where() const { return file + ":" + std::to_string(number); }  // FILE:LINE
};

// Frames a command asks for, produced one at a time as they run (a counter, not a list).
struct FrameRun {
  std::int64_t frames = 0;                        // how many frames, at most
  std::function<void(std::int64_t frame)> input;  // input for frame 0, 1, … just before it runs
  std::function<bool()> until;                    // asked before each frame: true ends the run
  std::function<void()> expired;                  // after the last frame, when `until` never held
  std::int64_t done = 0;                          // frames run so far
};

// ---- One command being carried out ----
class CommandCall {
 public:
  CommandCall(Console& console, const ScriptLine& line, std::vector<std::string> words)
      : console_(console), line_(line), words_(std::move(words)) {}

  // The words: the command, then its arguments
  const std::string& command() const { return words_.front(); }
  const std::string& word(std::size_t index) const { return words_.at(index); }
  std::size_t arguments() const { return words_.size() - 1; }

  // Reading arguments: each returns false after reporting the fault (exit 2)
  bool Number(std::size_t index, double& out);  // a finite number
  bool Number(std::size_t index, float& out);   // a finite number within float's range
  // A whole number of frames from `fewest` to kMostFrames.
  bool FrameCount(std::size_t index, std::int64_t fewest, std::int64_t& out);
  // Seconds from 0 to kMostSeconds, as the frames that cover them: ceil(SECONDS × 60).
  bool SecondsAsFrames(std::size_t index, std::int64_t& frames);

  // Outcomes
  bool Fail(const std::string& message);  // "COMMAND: message" at FILE:LINE, exit 2; returns false
  // An expectation: when it does not hold, prints "expect failed (FILE:LINE): what" (exit 1).
  void Expect(bool held, const std::string& what);

  // Frames
  void RunFrames(std::int64_t count, std::function<void(std::int64_t frame)> input = {});
  void Queue(FrameRun run);

  // What the command acts on
  Console& console() const { return console_; }
  const ScriptLine& line() const { return line_; }

 private:
  Console& console_;
  const ScriptLine& line_;
  std::vector<std::string> words_;
};

// ---- The table ----
struct ConsoleCommand {
  std::string usage;            // "aim X Y Z": shown when the arguments do not fit
  std::size_t fewest = 0;       // how many arguments it takes, at least
  std::size_t most = 0;         // and at most
  std::function<bool(CommandCall&)> run;  // false: it failed, and said so through the call
};

class CommandTable {
 public:
  void Add(std::string name, ConsoleCommand command);
  const ConsoleCommand* Find(std::string_view name) const;  // null: no such command
  const std::map<std::string, ConsoleCommand, std::less<>>& all() const { return commands_; }

 private:
  std::map<std::string, ConsoleCommand, std::less<>> commands_;
};

// The running engine's table: the console adds its built-in commands, the game its own.
CommandTable& Commands();

// The built-in commands (store, set, load, frames, run, tap, drag, hold, press, key, print,
// expect, expect-between, until, the log and GUI expectations, dump, screenshot, spawn, quit).
void AddBuiltinCommands(CommandTable& table);

}  // namespace rl
