#pragma once
// One rifle as the weapon shop offers it: what is shown, and whether it is still to be bought.

#include <string>

struct WeaponSpecs {
  std::string weaponName;  // name shown
  int Price = 0;           // cash
  bool locked = true;      // recomputed at every display refresh: true while not owned
  std::string zoom, power, capacity, stability;  // ratings, shown as authored
};
