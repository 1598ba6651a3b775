#pragma once
// A plain crosshair centred on the screen.

#include "platform/Platform.h"

class Crosshair : public rl::Component {
 public:
  // Scene values
  rl::Texture CrosshairImg;           // drawn whenever set
  rl::Vector2 CrosshairSize{64, 64};  // its size on the reference screen, pixels

  void OnGUI() override;

  // Draws `texture` at `size` (reference pixels, scaled with the screen) on the screen's centre,
  // tinted white at alpha 0.8. The dot belongs to the running hunt: it is left out while a panel
  // of the hunt is up (the hint, the pause panel, the finish panel), and it lies beneath the
  // screen's retained pictures and texts, so a HUD box is never crossed by it.
  static void Draw(const rl::Texture& texture, rl::Vector2 size);
};
