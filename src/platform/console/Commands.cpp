/*
 * Checks the arguments of a console command and passes its outcomes to the Console it was called
 * from, and keeps the table that names are looked up in. The frame and second readers build on the
 * double reader, which reports bad text itself, so they return at once when it fails. Results are
 * written to the caller's variable after the checks have passed. Faults go out through Fail and
 * frames through Queue, both ending in the Console.
 */
#include "platform/console/Commands.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/console/Console.h"
#include "platform/console/Names.h"
#include "platform/core/Services.h"

namespace rl {

namespace {
std::string Quoted(const std::string& word) { return "\"" + word + "\""; }
}  // namespace

bool CommandCall::Number(std::size_t index, double& out) {
  const std::string& text = word(index);
  if (ParseValue(text, out)) return true;
  // strtod reads "nan" and "inf" (and overflows to infinity): a number, but not one a game can use.
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  const bool number = !text.empty() && end == text.c_str() + text.size();
  return Fail(Quoted(text) + (number ? " is not a finite number" : " is not a number"));
}

bool CommandCall::Number(std::size_t index, float& out) {
  double value;
  if (!Number(index, value)) return false;
  // Checked while still a double: 1e39 is finite there but has no float value, and converting it
  // would be undefined.
  if (std::abs(value) > FLT_MAX) return Fail(Quoted(word(index)) + " is too large");
  out = static_cast<float>(value);
  return true;
}

bool CommandCall::FrameCount(std::size_t index, std::int64_t fewest, std::int64_t& out) {
  double value;
  if (!Number(index, value)) return false;
  // Range and wholeness are tested before the cast, since a double such as 1e30 does not fit the
  // integer. 2.5 differs from its floor and is refused.
  if (value != std::floor(value) || value < static_cast<double>(fewest) || value > static_cast<double>(kMostFrames))
    return Fail(Quoted(word(index)) + " is not a whole number of frames from " + std::to_string(fewest) + " to " +
                std::to_string(kMostFrames));
  out = static_cast<std::int64_t>(value);
  return true;
}

bool CommandCall::SecondsAsFrames(std::size_t index, std::int64_t& frames) {
  double seconds;
  if (!Number(index, seconds)) return false;
  // The upper bound keeps the result within kMostFrames. Part frames round up: 0.51 s is 30.6
  // frames and gives 31.
  if (seconds < 0 || seconds > kMostSeconds)
    return Fail(Quoted(word(index)) + " is not a number of seconds from 0 to " + FormatValue(kMostSeconds));
  // The small allowance keeps a whole number of frames (0.5 s = 30) from rounding up to one more.
  frames = static_cast<std::int64_t>(std::ceil(seconds * kScriptFramesPerSecond - 1e-9));
  return true;
}

bool CommandCall::Fail(const std::string& message) {
  console_.Fail(line_, command() + ": " + message);
  return false;
}

void CommandCall::Expect(bool held, const std::string& what) {
  if (!held) console_.ExpectFailed(line_, what);
}

void CommandCall::RunFrames(std::int64_t count, std::function<void(std::int64_t frame)> input) {
  FrameRun run;
  run.frames = count;
  run.input = std::move(input);
  Queue(std::move(run));
}

void CommandCall::Queue(FrameRun run) { console_.Queue(std::move(run)); }

// A name added twice keeps the later command.
void CommandTable::Add(std::string name, ConsoleCommand command) { commands_[std::move(name)] = std::move(command); }

const ConsoleCommand* CommandTable::Find(std::string_view name) const {
  auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : &found->second;
}

CommandTable& Commands() { return ServiceLocator::Get<CommandTable>(); }

}  // namespace rl
