/*
 * Reads a JSON file and hands out its content as checked C++ values. ParseFile reports a failure
 * through its empty result and the optional error text, whereas a Value throws a Fault when the
 * content is not what the caller asked for. A Value pairs one JSON node with its path from the
 * root, and stepping to a member or element extends that path, so a Fault can say where the
 * trouble lies. The ranged readers build on the plain ones, so the type is checked before the
 * limits.
 */
#include "platform/data/DataFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/FileRead.h"

namespace rl::data {
namespace {

// The root has an empty path, so its member "waves" is just "waves", and a member "speed" below
// that becomes "waves.speed".
std::string Joined(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The found part of a type fault: a fraction is told apart from a number that would do.
std::string Found(const nlohmann::json& json) {
  // type_name() says "number" for integers and fractions alike, which would explain nothing where
  // an integer was expected. A literal such as 2.0 counts as fractional too.
  if (json.is_number_float()) return "a fractional number";
  return json.type_name();
}

std::string Range(double least, double most) {
  auto text = [](double v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals: 0.5 gives "0.500000", cut to "0.5", while 1 gives
    // "1.000000", cut to "1." and then to "1".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "must be from " + text(least) + " to " + text(most);
}

}  // namespace

Fault::Fault(const std::string& path, const std::string& problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem) {}

void Value::Fail(const std::string& problem) const { throw Fault(path_, problem); }

// --- Objects ---

Value Value::operator[](std::string_view key) const {
  std::optional<Value> member = Find(key);
  // The fault carries the path of the absent member, not that of the object searched.
  if (!member) throw Fault(Joined(path_, key), "missing key");
  return *member;
}

// Empty only when the key is absent: a member whose value is null is still returned, and a node
// that is not an object throws.
std::optional<Value> Value::Find(std::string_view key) const {
  if (!json_->is_object()) Fail(std::string("expected an object, found ") + json_->type_name());
  const auto found = json_->find(key);
  if (found == json_->end()) return std::nullopt;
  return Value(*found, Joined(path_, key));
}

// Unlike Find, answers false for a node that is not an object instead of throwing.
bool Value::Has(std::string_view key) const { return json_->is_object() && json_->contains(key); }

std::vector<std::pair<std::string, Value>> Value::Members() const {
  if (!json_->is_object()) Fail(std::string("expected an object, found ") + json_->type_name());
  std::vector<std::pair<std::string, Value>> members;
  for (auto it = json_->begin(); it != json_->end(); ++it)
    members.emplace_back(it.key(), Value(*it, Joined(path_, it.key())));
  return members;
}

void Value::OnlyKeys(std::initializer_list<std::string_view> known) const {
  OnlyKeys(std::span<const std::string_view>(known.begin(), known.size()));
}

void Value::OnlyKeys(std::span<const std::string_view> known) const {
  // The fault is raised on the member itself, so its path names the offending key.
  for (const auto& [key, value] : Members())
    if (std::find(known.begin(), known.end(), key) == known.end()) value.Fail("unknown key");
}

// --- Arrays ---

std::vector<Value> Value::Elements() const {
  if (!json_->is_array()) Fail(std::string("expected an array, found ") + json_->type_name());
  std::vector<Value> elements;
  elements.reserve(json_->size());
  // Indexes count from 0 and join without a dot, as in "waves[2]"; a member below reads
  // "waves[2].speed".
  for (std::size_t i = 0; i < json_->size(); ++i)
    elements.emplace_back((*json_)[i], path_ + "[" + std::to_string(i) + "]");
  return elements;
}

std::vector<Value> Value::Elements(std::size_t least, std::size_t most, const char* what) const {
  std::vector<Value> elements = Elements();
  const std::string noun = std::string(" ") + what, found = ", found " + std::to_string(elements.size());
  // An exact count gets its own wording: limits 3 and 3 with five elements give "expected 3
  // components, found 5" when `what` is "components".
  if (least == most && elements.size() != least) Fail("expected " + std::to_string(least) + noun + found);
  if (elements.size() < least) Fail("expected at least " + std::to_string(least) + noun + found);
  if (elements.size() > most) Fail("expected at most " + std::to_string(most) + noun + found);
  return elements;
}

// --- Scalars ---

int Value::Int() const {
  if (!json_->is_number_integer()) Fail("expected an integer, found " + Found(*json_));
  // Unsigned values are compared as unsigned, because 18446744073709551615 read as a long long
  // would turn into -1 and seem to fit.
  const bool fits = json_->is_number_unsigned()
                        ? json_->get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                        : json_->get<long long>() >= INT_MIN && json_->get<long long>() <= INT_MAX;
  if (!fits) Fail("does not fit a 32-bit integer");
  return json_->get<int>();
}

int Value::Int(int least, int most) const {
  const int value = Int();
  const std::string found = ", found " + std::to_string(value);
  // An upper limit of INT_MAX means no real limit, so the message mentions only the lower one.
  if (most == INT_MAX && value < least) Fail("must be at least " + std::to_string(least) + found);
  if (value < least || value > most) Fail(Range(least, most) + found);
  return value;
}

float Value::Float() const {
  if (!json_->is_number()) Fail(std::string("expected a number, found ") + json_->type_name());
  const double value = json_->get<double>();
  // Checked while still a double, since converting an out-of-range value such as 1e39 to float is
  // undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    Fail("does not fit a 32-bit number");
  return static_cast<float>(value);
}

float Value::Float(float least, float most) const {
  const float value = Float();
  if (value < least || value > most) {
    std::string found = std::to_string(value);
    found.erase(found.find_last_not_of('0') + 1);
    if (found.back() == '.') found.pop_back();
    Fail(Range(least, most) + ", found " + found);
  }
  return value;
}

bool Value::Bool() const {
  if (!json_->is_boolean()) Fail(std::string("expected true or false, found ") + json_->type_name());
  return json_->get<bool>();
}

std::string Value::String() const {
  if (!json_->is_string()) Fail(std::string("expected a string, found ") + Found(*json_));
  return json_->get<std::string>();
}

std::string Value::NonEmptyString() const {
  std::string text = String();
  if (text.empty()) Fail("must not be empty");
  return text;
}

Color Value::ColorValue() const {
  const std::vector<Value> parts = Elements(3, 4, "components");
  Color c;
  c.r = parts[0].Float(0, 1);
  c.g = parts[1].Float(0, 1);
  c.b = parts[2].Float(0, 1);
  // Alpha may be left out and then means fully opaque.
  c.a = parts.size() == 4 ? parts[3].Float(0, 1) : 1.0f;
  return c;
}

// --- Reading a file ---

std::optional<nlohmann::json> ParseFile(const std::string& file, std::string* error) {
  // Returns nullopt so that each failing branch can report and leave in one statement; `error` may
  // be null.
  auto fail = [&](const std::string& problem) {
    if (error) *error = file + ": " + problem;
    return std::nullopt;
  };
  // Read whole first: the parser reads a stream a character at a time, a string at once.
  std::string text;
  switch (const FileReadFault fault = ReadRegularFile(file, kDataFileLimit, text)) {
    case FileReadFault::None: break;
    case FileReadFault::Folder: return fail("is a folder, not a data file");
    case FileReadFault::NotRegular:
    case FileReadFault::TooLarge: return fail(FileReadProblem(fault, kDataFileLimit, 0));
    default: return fail("cannot be read");
  }
  try {
    // A file holding just `null` parses well, so the result is then set and contains a JSON null.
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& bad) {
    return fail(std::string("not valid JSON: ") + bad.what());
  }
}

}  // namespace rl::data
