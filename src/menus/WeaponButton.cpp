/*
 * Sets the shared loading flag first, then requests the scene.
 */
#include "menus/WeaponButton.h"

#include "hunt/LoadingImage.h"

using namespace rl;

void WeaponButton::Pressed() {
  LoadingImage::loadingstart = true;
  SceneManager::LoadScene("GunSelection");
}
