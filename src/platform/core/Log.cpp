#include "platform/core/Log.h"

#include <cstdio>
#include <deque>

namespace rl {
namespace {
constexpr std::size_t kKeptLines = 20000;
std::deque<std::string> kept;
std::size_t dropped = 0;  // lines written before the first kept one
bool echo = false;
std::string lastEchoed;
int repeats = 0;

void Echo(std::string_view line) {
  // A line logged every frame is shown once with a count, not sixty times a second.
  if (line == lastEchoed) {
    ++repeats;
    return;
  }
  if (repeats > 0) std::fprintf(stderr, "[log] (the line above repeated %d more times)\n", repeats);
  repeats = 0;
  lastEchoed = line;
  std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log(std::string_view line) {
  kept.emplace_back(line);
  if (kept.size() > kKeptLines) {
    kept.pop_front();
    ++dropped;
  }
  if (echo) Echo(line);
}

namespace log {
std::size_t Count() { return dropped + kept.size(); }
const std::string* LineAt(std::size_t index) {
  if (index < dropped || index >= Count()) return nullptr;
  return &kept[index - dropped];
}
void Clear() {
  kept.clear();
  dropped = 0;
}
void SetEcho(bool on) { echo = on; }
}  // namespace log

}  // namespace rl
