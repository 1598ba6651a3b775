#pragma once
// The weapon-shop button of a screen-texture menu: on press (after the click) it raises the
// loading picture and opens the shop "GunSelection".

#include "menus/ScreenButton.h"

class WeaponButton : public ScreenButton {
 protected:
  void Pressed() override;
};
