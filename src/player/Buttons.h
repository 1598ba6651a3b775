#pragma once
// A touch button of the hunting scene on a screen-texture element: "Fire" shoots and "Zoom"
// toggles the zoom of the gun handler, on every frame a finger lies on it.

#include <array>
#include <string>

#include "platform/Platform.h"

class GunHanddle;

class Buttons : public rl::Component {
 public:
  // Scene values
  std::array<rl::Texture, 2> btn_Textures;   // 0 released, 1 pressed
  rl::Ref<rl::ScreenTexture> btn_GUITexture; // the button's image; else the one on this object
  std::string btn_Name;                      // "Fire" or "Zoom"
  rl::Ref<GunHanddle> action;                // the gun handler on this object, looked up on start

  // Lifecycle
  void Start() override;
  void Update() override;
};
