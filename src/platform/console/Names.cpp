/*
 * Turns console text into typed values and back, and keeps the tables through which named values
 * are read and written. FormatValue and ParseValue are overloaded by type, so the header's
 * templates can wrap a field of any supported type in a getter and a setter. Process-wide names
 * are looked up in names_, component fields in fields_, and the finders of their classes in
 * classes_. Registration has to come before lookup, since a lookup finds just what was added.
 */
#include "platform/console/Names.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Services.h"

namespace rl {

std::string FormatValue(int value) { return std::to_string(value); }

// Whole numbers below 1e15 print in full: 12345678 gives "12345678", where %.7g would give
// "1.234568e+07". The bound also keeps the cast inside long long's range.
std::string FormatValue(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

// 0.1f widens to about 0.100000001, which seven digits print as "0.1" again.
std::string FormatValue(float value) { return FormatValue(static_cast<double>(value)); }
std::string FormatValue(bool value) { return value ? "1" : "0"; }
std::string FormatValue(const std::string& value) { return value; }

std::string FormatValue(Vector3 v) {
  return FormatValue(v.x) + " " + FormatValue(v.y) + " " + FormatValue(v.z);
}

std::string FormatValue(Vector2 v) { return FormatValue(v.x) + " " + FormatValue(v.y); }

bool ParseValue(std::string_view text, int& out) {
  int value = 0;
  // from_chars takes no leading space or plus sign and reports overflow as an error; the end check
  // refuses trailing text, as in "12abc".
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseValue(std::string_view text, double& out) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod reads "nan" and "inf", and overflows to infinity: neither is a value a game keeps.
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseValue(std::string_view text, float& out) {
  double value;
  // A number beyond a float's range (1e39) would become infinity.
  if (!ParseValue(text, value) || std::abs(value) > FLT_MAX) return false;
  out = static_cast<float>(value);
  return true;
}

bool ParseValue(std::string_view text, bool& out) {
  if (text == "1" || text == "true") {
    out = true;
    return true;
  }
  if (text == "0" || text == "false") {
    out = false;
    return true;
  }
  return false;
}

bool ParseValue(std::string_view text, std::string& out) {
  out = std::string(text);
  return true;
}

// Adding a name again replaces its getter and setter.
void NameRegistry::Add(std::string name, Getter get, Setter set) {
  names_[std::move(name)] = {std::move(get), std::move(set)};
}

// Kept out of the templates: g++ 12 at -O3 inlines the string work into every instance and
// then warns (-Wmaybe-uninitialized) of the temporaries it made there.
void NameRegistry::AddComponentField(std::string_view name, ClassFinder find, FieldGetter get, FieldSetter set) {
  // "Door.speed" registers the class as "Door"; a name without a dot counts whole, since find then
  // gives npos.
  AddClassFinder(name.substr(0, name.find('.')), find);
  fields_[std::string(name)] = {find, std::move(get), std::move(set)};
}

void NameRegistry::AddClassFinder(std::string_view className, ClassFinder find) {
  classes_[std::string(className)] = find;
}

bool NameRegistry::Has(std::string_view name) const { return names_.find(name) != names_.end(); }

std::optional<std::string> NameRegistry::Get(std::string_view name) const {
  auto found = names_.find(name);
  if (found == names_.end()) return std::nullopt;
  return found->second.first();
}

namespace {
// The refusal of a text as a value of a name. Built by appending: g++ 12 at -O3 warns of an
// overlapping copy (-Wrestrict) in `"literal" + std::string(...)`, which inserts at the front.
std::string NotAValue(std::string_view text, std::string_view name, bool live) {
  std::string message;
  message.append("\"").append(text).append("\" is not a value of ").append(name);
  if (!live) message.append(" (no live instance)");
  return message;
}
}  // namespace

bool NameRegistry::Set(std::string_view name, std::string_view text, std::string* error) {
  auto found = names_.find(name);
  if (found == names_.end()) {
    if (error) *error = std::string("no value is named ").append(name);
    return false;
  }
  // An empty setter, Add's default, marks the name read-only.
  if (!found->second.second) {
    if (error) *error = std::string(name).append(" is read-only");
    return false;
  }
  if (!found->second.second(text)) {
    // The getter is asked only after a refusal: a live field without an instance reads "none",
    // which adds "(no live instance)" to the message.
    if (error) *error = NotAValue(text, name, found->second.first() != "none");
    return false;
  }
  return true;
}

// The pointer survives later registrations, because map nodes stay in place; registering the same
// name again changes the Field it points to.
const NameRegistry::Field* NameRegistry::FindField(std::string_view classAndField) const {
  auto found = fields_.find(classAndField);
  return found == fields_.end() ? nullptr : &found->second;
}

NameRegistry::ClassFinder NameRegistry::FindClass(std::string_view className) const {
  auto found = classes_.find(className);
  return found == classes_.end() ? nullptr : found->second;
}

bool NameRegistry::SetField(const Field& field, Component& component, std::string_view shownName, std::string_view text,
                            std::string* error) {
  if (!field.set) {
    if (error) *error = std::string(shownName).append(" is read-only");
    return false;
  }
  if (!field.set(component, text)) {
    if (error) *error = NotAValue(text, shownName, true);
    return false;
  }
  return true;
}

NameRegistry& Names() { return ServiceLocator::Get<NameRegistry>(); }

}  // namespace rl
