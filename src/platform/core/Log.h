#pragma once
// The diagnostic log: plain text lines, kept in memory for tests and the console, and echoed
// to standard error when echo is on. The newest lines are kept (a game that logs every frame
// must not grow without bound); lines are numbered from the start of the run.

#include <cstddef>
#include <string>
#include <string_view>

namespace rl {

// Writes one diagnostic line.
void Log(std::string_view line);

namespace log {
std::size_t Count();                          // lines written since the start (or Clear)
const std::string* LineAt(std::size_t index);  // nullptr once the line has been dropped
void Clear();                                  // forgets every line (each test's fixture)
void SetEcho(bool on);                         // echo new lines to standard error
}  // namespace log

}  // namespace rl
