#pragma once
// The game's door to the settings store the app opened: rl::Prefs::GetInt("FX").
// Game code never holds the store itself, so tests and the app can swap it underneath; the
// running engine keeps the one in use.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rl {
class SettingsStore;
}

namespace rl::Prefs {

// --- Installing (in the running engine) ---
void Use(SettingsStore* store);  // the app installs its store (not owned) once the engine is made; nullptr uninstalls
SettingsStore* Current();        // the installed store, or nullptr

// --- Reading and writing ---
int GetInt(std::string_view key);              // 0 when never written or when no store is installed
void SetInt(std::string_view key, int value);  // queued in the store for its Commit; no-op without one
// Every key the store holds with its value, sorted by key; empty without a store. For records
// found by their keys' shape rather than by a number stored beside them.
std::vector<std::pair<std::string, int>> All();

}  // namespace rl::Prefs
