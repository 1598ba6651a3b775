/*
 * Keeps one rifle equipped and passes the player's commands to it. Start turns the stored rifle
 * number into an index, SwitchGun puts every rifle away before raising the chosen one, and the
 * forwarding calls then reach it through CurrentGun.
 */
#include "player/GunHanddle.h"

#include <string>

#include "platform/console/Names.h"
#include "player/FPSController.h"
#include "progress/Keys.h"

using namespace rl;

void GunHanddle::Awake() { Instance = this; }

void GunHanddle::Start() {
  const int stored = Prefs::GetInt(keys::Gun);
  Log(std::to_string(stored));
  // Any other number leaves the hunt without a rifle: firing and zooming do nothing.
  if (stored >= 1 && stored <= 8) SwitchGun(stored - 1);
}

void GunHanddle::Shoot() {
  if (Gun* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::Zoom() {
  if (Gun* gun = CurrentGun.get()) gun->Zoom();
}

void GunHanddle::ZoomAdjust(int delta) {
  if (Gun* gun = CurrentGun.get()) gun->ZoomDelta(delta);
}

void GunHanddle::Reload() {
  if (Gun* gun = CurrentGun.get()) gun->Reload();
}

void GunHanddle::SwitchGun(int index) {
  for (const Ref<Gun>& gun : Guns)
    if (gun) gun->SetActive(false);
  // An index outside the list leaves GunIndex and CurrentGun as they were, although every rifle
  // has now been put away.
  if (index < 0 || index >= static_cast<int>(Guns.size())) return;
  GunIndex = index;
  CurrentGun = Guns[static_cast<std::size_t>(index)];
  if (Gun* gun = CurrentGun.get()) gun->SetActive(true);
}

void GunHanddle::SwitchGun() {
  int next = GunIndex + 1;
  // With 8 rifles, index 7 is followed by 0; an empty list also gives 0, which the range check
  // then rejects.
  if (next >= static_cast<int>(Guns.size())) next = 0;
  SwitchGun(next);
}

void GunHanddle::HoldBreath(float noiseMult) {
  if (!CurrentGun) return;
  if (auto* look = GetComponent<FPSController>()) look->Holdbreath(noiseMult);
}

void GunHanddle::RegisterNames(NameRegistry& names) {
  names.AddInstanceField("GunHanddle.GunIndex", &Instance, &GunHanddle::GunIndex);
}
