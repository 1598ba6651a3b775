#include "platform/store/Prefs.h"

#include "platform/store/SettingsStore.h"

namespace rl::Prefs {
namespace {
SettingsStore* installed = nullptr;
}  // namespace

void Use(SettingsStore* store) { installed = store; }
SettingsStore* Current() { return installed; }

int GetInt(std::string_view key) { return installed ? installed->GetInt(key) : 0; }

void SetInt(std::string_view key, int value) {
  if (installed) installed->SetInt(key, value);
}

}  // namespace rl::Prefs
