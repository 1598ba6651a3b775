/*
 * Play and weapons both go through Leave and differ only in the scene name, while more games and
 * exit call the platform directly, with no click or loading picture.
 */
#include "menus/Mainmenu.h"

#include "hunt/LoadingImage.h"
#include "progress/Keys.h"
#include "shop/Admob.h"

using namespace rl;

void Mainmenu::playbtn() { Leave("AnimalSelection"); }

void Mainmenu::weaponsbtn() { Leave("GunSelection"); }

void Mainmenu::morebtn() { Platform::OpenURL(DeveloperUrl); }

void Mainmenu::exitbtn() { Platform::Quit(); }

void Mainmenu::Leave(const char* scene) {
  // Any value but 1, including a key never written, leaves without a click, as does an object with
  // no audio source.
  if (Prefs::GetInt(keys::soundfx) == 1)
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnClick);
  LoadingImage::loadingstart = true;
  SceneManager::LoadScene(scene);
  if (Admob* adverts = Admob::Instance.get()) adverts->ShowInterstitial();
}
