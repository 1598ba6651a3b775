#pragma once
// Designer data files: the one JSON reader behind every file under assets/ (rifles, missions,
// campaign, looks, and later the shop's products).
//
// A file is read whole and checked whole. Any fault refuses the file with one message that names
// the file and the key path of the fault ("rifles.json: rifles[3].kick: expected a number, found
// string"); the caller's data is replaced only after a clean read, so a bad file never costs the
// data already loaded.
//
// Index: Faults · Values · Reading a file

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace rl::data {

// --- Faults ---

// A fault at one key of the file being read; what() is "KEY: PROBLEM" (only PROBLEM at the top).
class Fault : public std::runtime_error {
 public:
  Fault(const std::string& path, const std::string& problem);
};

// --- Values ---

// One value of the file being read and the key path that leads to it. Every accessor checks the
// value's type (and range) and throws a Fault naming the path when it does not fit.
class Value {
 public:
  Value(const nlohmann::json& json, std::string path) : json_(&json), path_(std::move(path)) {}

  const std::string& path() const { return path_; }    // "rifles[3].kick"; empty at the top
  const nlohmann::json& json() const { return *json_; }
  [[noreturn]] void Fail(const std::string& problem) const;  // throws a Fault at this path

  // Objects
  Value operator[](std::string_view key) const;         // a member that must be there
  std::optional<Value> Find(std::string_view key) const;  // a member that may be left out
  bool Has(std::string_view key) const;                 // the object holds key
  // Members in key order (fails unless an object).
  std::vector<std::pair<std::string, Value>> Members() const;
  // Refuses any member not in known: a misspelt key would otherwise be silently ignored.
  void OnlyKeys(std::initializer_list<std::string_view> known) const;
  void OnlyKeys(std::span<const std::string_view> known) const;  // keys known only when the game runs

  // Arrays
  std::vector<Value> Elements() const;                          // fails unless an array
  // With a count check; what names the elements in the fault ("expected at least 8 records").
  std::vector<Value> Elements(std::size_t least, std::size_t most, const char* what = "values") const;

  // Scalars
  int Int() const;                    // a whole number that fits an int
  int Int(int least, int most) const; // and lies in [least, most]
  float Float() const;                // a finite number that fits a float
  float Float(float least, float most) const;
  bool Bool() const;
  std::string String() const;
  std::string NonEmptyString() const;
  Color ColorValue() const;           // [r, g, b] or [r, g, b, a], each from 0 to 1; alpha 1 when left out

 private:
  const nlohmann::json* json_;
  std::string path_;
};

// --- Reading a file ---

// The most a data file may hold. The largest shipped file is a few tens of KB; a file past this is
// a mistake (or a device), refused before it is parsed.
inline constexpr std::size_t kDataFileLimit = 4 * 1024 * 1024;

// The document of file, or nullopt with error "FILE: cannot be read" / "FILE: not valid JSON: …".
// Only a regular file of at most kDataFileLimit bytes is read: a pipe or a device is refused
// without waiting for it ("FILE: is a pipe or a device, not a regular file").
std::optional<nlohmann::json> ParseFile(const std::string& file, std::string* error);

// Reads file through parse, a function from the document's top Value to the data. Returns the
// data, or nullopt with error "FILE: KEY: PROBLEM" on the first fault.
template <class Parse>
auto ReadFile(const std::string& file, Parse&& parse, std::string* error)
    -> std::optional<decltype(parse(std::declval<const Value&>()))> {
  const std::optional<nlohmann::json> doc = ParseFile(file, error);
  if (!doc) return std::nullopt;
  try {
    return parse(Value(*doc, ""));
  } catch (const Fault& fault) {
    if (error) *error = file + ": " + fault.what();
    return std::nullopt;
  }
}

// Reads file through parse and only then replaces target; on a fault target keeps what it held.
template <class T, class Parse>
bool LoadFile(const std::string& file, T& target, Parse&& parse, std::string* error) {
  auto fresh = ReadFile(file, std::forward<Parse>(parse), error);
  if (!fresh) return false;
  target = std::move(*fresh);
  return true;
}

}  // namespace rl::data
