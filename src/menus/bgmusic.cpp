/*
 * Polls the stored setting, so no other code has to report a change.
 */
#include "menus/bgmusic.h"

#include "progress/Keys.h"

using namespace rl;

void bgmusic::Update() {
  auto* source = GetComponent<AudioSource>();
  if (!source) return;
  const int music = Prefs::GetInt(keys::Music);
  // Without the isPlaying test the clip would restart every frame.
  if (music == 1 && !source->isPlaying()) {
    source->clip = bgmusicaud;
    source->Play();
  } else if (music == 2) {
    source->Stop();
  }
}
