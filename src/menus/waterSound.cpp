/*
 * Reads the setting once, so a later change waits for the next start.
 */
#include "menus/waterSound.h"

#include "progress/Keys.h"

using namespace rl;

void waterSound::Start() {
  if (auto* source = GetComponent<AudioSource>()) source->SetEnabled(Prefs::GetInt(keys::FX) == 1);
}
