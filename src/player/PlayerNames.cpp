/*
 * Connects player state to the console's name table: two static input values, three fields reached
 * through an Instance reference, and six values of the rifle in hand. The rifle names share a
 * template that builds a getter and a setter. Both look the rifle up at the moment of use, so one
 * registration keeps working when the current rifle changes.
 */
#include "player/PlayerNames.h"

#include <string>

#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/GunHanddle.h"

using namespace rl;

namespace {
Gun* CurrentRifle() {
  GunHanddle* handler = GunHanddle::Instance.get();
  return handler ? handler->CurrentGun.get() : nullptr;
}

// A field of the current rifle, readable and writable while there is one.
template <class T>
void AddRifleField(NameRegistry& names, std::string name, T Gun::*field) {
  // The lambdas capture the member pointer and no Gun, so they hold no pointer to a rifle that has
  // since been replaced.
  names.Add(
      std::move(name),
      [field]() -> std::string {
        Gun* gun = CurrentRifle();
        return gun ? FormatValue(gun->*field) : std::string("none");
      },
      [field](std::string_view text) {
        Gun* gun = CurrentRifle();
        // Without a rifle the && stops before gun is dereferenced, and the write reports false.
        return gun && ParseValue(text, gun->*field);
      });
}
}  // namespace

void RegisterPlayerNames(NameRegistry& names) {
  names.AddStatic("FPSInputController.firestatus", &FPSInputController::firestatus);
  names.AddStatic("FPSInputController.movingTime", &FPSInputController::movingTime);
  names.AddInstanceField("FPSController.rotationX", &FPSController::Instance, &FPSController::rotationX);
  names.AddInstanceField("FPSController.rotationY", &FPSController::Instance, &FPSController::rotationY);
  names.AddInstanceField("GunHanddle.GunIndex", &GunHanddle::Instance, &GunHanddle::GunIndex);
  AddRifleField(names, "Gun.gunState", &Gun::gunState);
  AddRifleField(names, "Gun.AmmoIn", &Gun::AmmoIn);
  AddRifleField(names, "Gun.Clip", &Gun::Clip);
  AddRifleField(names, "Gun.AmmoPack", &Gun::AmmoPack);
  AddRifleField(names, "Gun.Zooming", &Gun::Zooming);
  AddRifleField(names, "Gun.IndexZoom", &Gun::IndexZoom);
}
