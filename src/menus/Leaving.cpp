#include "menus/Leaving.h"

using namespace rl;

namespace menus {

void ShowBusyAndLoad(BusyStyle busy, const std::string& scene) {
  Platform::ShowBusyIndicator(busy);
  SceneManager::LoadScene(scene);
}

Routine ClickWaitAndLoad(AudioSource* source, AudioClip click, float seconds, BusyStyle busy, std::string scene) {
  if (source) source->PlayOneShot(click);  // before the first wait, while the source surely lives
  co_await Wait(seconds);
  ShowBusyAndLoad(busy, scene);
}

}  // namespace menus
