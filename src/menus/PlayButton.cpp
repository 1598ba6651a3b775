/*
 * Chains to ScreenButton's start so the normal texture still shows, and sets the shared loading
 * flag before requesting the scene.
 */
#include "menus/PlayButton.h"

#include "hunt/LoadingImage.h"
#include "progress/Keys.h"

using namespace rl;

void PlayButton::Start() {
  ScreenButton::Start();
  Prefs::SetInt(keys::FX, 1);
  Time::SetTimeScale(1);
}

void PlayButton::Pressed() {
  LoadingImage::loadingstart = true;
  SceneManager::LoadScene("AnimalSelection");
}
