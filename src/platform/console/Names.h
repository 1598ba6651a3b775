#pragma once
// Named values of the developer console: `print`, `expect`, `set` and `dump` reach the game
// through them. Each class registers its names when it is written; an unregistered name is an
// error, never a silent 0.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace rl {

// Text forms of values: ints in decimal, floats with up to 7 significant digits,
// bools as 1 or 0, vectors as "x y z".
std::string FormatValue(int value);
std::string FormatValue(float value);
std::string FormatValue(double value);
std::string FormatValue(bool value);
std::string FormatValue(const std::string& value);
std::string FormatValue(Vector3 value);
std::string FormatValue(Vector2 value);
// Parses text into a value; false when it is not one.
bool ParseValue(std::string_view text, int& out);
bool ParseValue(std::string_view text, float& out);
bool ParseValue(std::string_view text, bool& out);
bool ParseValue(std::string_view text, std::string& out);

class NameRegistry {
 public:
  using Getter = std::function<std::string()>;
  using Setter = std::function<bool(std::string_view)>;  // false: the text is not a value of it

  void Add(std::string name, Getter get, Setter set = {});

  // A process-wide static field.
  template <class T>
  void AddStatic(std::string name, T* field) {
    Add(std::move(name), [field] { return FormatValue(*field); },
        [field](std::string_view text) { return ParseValue(text, *field); });
  }
  // A field of the live instance reached through a static handle; "none" without one.
  template <class C, class T>
  void AddInstanceField(std::string name, Ref<C>* instance, T C::*field) {
    Add(std::move(name),
        [instance, field]() -> std::string {
          C* live = instance->get();
          return live ? FormatValue(live->*field) : std::string("none");
        },
        [instance, field](std::string_view text) {
          C* live = instance->get();
          return live && ParseValue(text, live->*field);
        });
  }

  bool Has(std::string_view name) const;
  std::optional<std::string> Get(std::string_view name) const;  // nullopt: not registered
  // Writes a value; the error says what went wrong ("not registered", "read-only", "not a value").
  bool Set(std::string_view name, std::string_view text, std::string* error);
  const std::map<std::string, std::pair<Getter, Setter>, std::less<>>& all() const { return names_; }

 private:
  std::map<std::string, std::pair<Getter, Setter>, std::less<>> names_;
};

// The process-wide registry.
NameRegistry& Names();

// Commands that game code adds to the console (`aim` needs the player's look, which the
// engine layer does not know). A handler gets the command's words, the command first; it
// returns false with a message when it cannot be carried out. `frames` frames run after it.
struct ConsoleCommand {
  std::string usage;
  std::size_t arguments;  // how many words follow the command
  int frames;
  std::function<bool(const std::vector<std::string>& words, std::string* error)> handler;
};
std::map<std::string, ConsoleCommand, std::less<>>& GameCommands();

}  // namespace rl
