#pragma once
// The menu's settings panel: three switches for sound effects ("FX"), button clicks
// ("soundfx") and music ("Music"), each writing 1 for on and 2 for off and showing the state
// the store holds now. The menu music follows "Music" by itself (bgmusic reads it every frame).
//
// The component sits on the panel object; open shows the panel in place of the menu's own
// buttons (a screen-texture button beneath the panel would take its taps), close brings them
// back.

#include "platform/Platform.h"

class SoundSettings : public rl::Component {
 public:
  // Scene values
  rl::Ref<rl::UIButton> fxSwitch, clickSwitch, musicSwitch;
  rl::GUIStyle onStyle, offStyle;     // a switch that is on, and one that is off
  rl::Ref<rl::GameObject> menuButtons;  // hidden while the panel is up

  void Update() override;  // keeps the switches showing the stored state

  // Operations bound to the panel's buttons (and open to the settings button)
  void open();
  void close();
  void switchFX();
  void switchClicks();
  void switchMusic();

 private:
  void Refresh();
};
