#pragma once
// The gun handler on the player object: holds the scene's rifles, equips the one stored under
// "Gun" and forwards the player's commands to it.

#include <vector>

#include "platform/Platform.h"
#include "player/Gun.h"

namespace rl {
class NameRegistry;
}

class GunHanddle : public rl::Component {
 public:
  static inline rl::Ref<GunHanddle> Instance;  // the live handler (set on waking)

  // Scene values
  std::vector<rl::Ref<Gun>> Guns;  // the scene's rifles in rifle-number order (entry 0 is rifle 1)

  // State
  int GunIndex = 0;          // index of the active rifle
  rl::Ref<Gun> CurrentGun;   // the active rifle; empty when none was equipped

  // Lifecycle
  void Awake() override;
  void Start() override;  // equips the stored rifle number

  // Operations (each does nothing without a current rifle)
  void Shoot();                     // fires the active rifle
  void Zoom();                      // toggles its zoom
  void ZoomAdjust(int delta);       // steps its zoom ladder
  void Reload();                    // from Ready, starts a reload
  void SwitchGun(int index);        // puts every rifle away, then equips Guns[index] if it exists
  void SwitchGun();                 // the next rifle, wrapping past the last
  void HoldBreath(float noiseMult); // the look controller's sway gain target

  // Console names: the live handler's rifle index
  static void RegisterNames(rl::NameRegistry& names);
};
