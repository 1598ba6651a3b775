#include "platform/console/Names.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rl {

std::string FormatValue(int value) { return std::to_string(value); }

std::string FormatValue(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string FormatValue(float value) { return FormatValue(static_cast<double>(value)); }
std::string FormatValue(bool value) { return value ? "1" : "0"; }
std::string FormatValue(const std::string& value) { return value; }

std::string FormatValue(Vector3 v) {
  return FormatValue(v.x) + " " + FormatValue(v.y) + " " + FormatValue(v.z);
}

std::string FormatValue(Vector2 v) { return FormatValue(v.x) + " " + FormatValue(v.y); }

bool ParseValue(std::string_view text, int& out) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseValue(std::string_view text, float& out) {
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) return false;
  out = value;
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

void NameRegistry::Add(std::string name, Getter get, Setter set) {
  names_[std::move(name)] = {std::move(get), std::move(set)};
}

bool NameRegistry::Has(std::string_view name) const { return names_.find(name) != names_.end(); }

std::optional<std::string> NameRegistry::Get(std::string_view name) const {
  auto found = names_.find(name);
  if (found == names_.end()) return std::nullopt;
  return found->second.first();
}

bool NameRegistry::Set(std::string_view name, std::string_view text, std::string* error) {
  auto found = names_.find(name);
  if (found == names_.end()) {
    if (error) *error = "no value is named " + std::string(name);
    return false;
  }
  if (!found->second.second) {
    if (error) *error = std::string(name) + " is read-only";
    return false;
  }
  if (!found->second.second(text)) {
    if (error) *error = "\"" + std::string(text) + "\" is not a value of " + std::string(name) +
                        (found->second.first() == "none" ? " (no live instance)" : "");
    return false;
  }
  return true;
}

NameRegistry& Names() {
  static NameRegistry registry;
  return registry;
}

std::map<std::string, ConsoleCommand, std::less<>>& GameCommands() {
  static std::map<std::string, ConsoleCommand, std::less<>> commands;
  return commands;
}

}  // namespace rl
