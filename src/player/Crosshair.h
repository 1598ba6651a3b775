#pragma once
// A plain crosshair centred on the screen.

#include "platform/Platform.h"

class Crosshair : public rl::Component {
 public:
  // Scene values
  rl::Texture CrosshairImg;           // drawn whenever set
  rl::Vector2 CrosshairSize{64, 64};  // its size on screen, pixels

  void OnGUI() override;
};
