/*
 * Reads and writes go to the store registered with the running engine, looked up on every call, so
 * a swapped store takes effect at the next one.
 */
#include "platform/store/Prefs.h"

#include <cassert>

#include "platform/core/Services.h"
#include "platform/store/SettingsStore.h"

namespace rl::Prefs {

void Use(SettingsStore* store) {
  ServiceLocator* running = ServiceLocator::Current();
  // Uninstalling with no engine running is allowed and does nothing; only installing needs one.
  assert((running || !store) && "a store is installed in a running engine");
  if (running) running->Provide<SettingsStore>(store);
}

SettingsStore* Current() { return ServiceLocator::Find<SettingsStore>(); }

int GetInt(std::string_view key) {
  SettingsStore* store = Current();
  return store ? store->GetInt(key) : 0;
}

void SetInt(std::string_view key, int value) {
  if (SettingsStore* store = Current()) store->SetInt(key, value);
}

std::vector<std::pair<std::string, int>> All() {
  SettingsStore* store = Current();
  // The list is a copy, so a caller may call SetInt while looping over it.
  return store ? store->All() : std::vector<std::pair<std::string, int>>{};
}

}  // namespace rl::Prefs
