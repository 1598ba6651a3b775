#pragma once
// The menu's settings panel: three switches for sound effects ("FX"), button clicks
// ("soundfx") and music ("Music"), each writing 1 for on and 2 for off and showing the state
// the store holds now. The menu music follows "Music" by itself (bgmusic reads it every frame).
//
// The component sits on the panel object. The back key closes the panel (the recipe binds close
// to the panel's back operation): the panel is modal, so that press reaches nothing beneath it.

#include "platform/Platform.h"

class SoundSettings : public rl::Component {
 public:
  // Scene values
  rl::Ref<rl::UIButton> fxSwitch, clickSwitch, musicSwitch;
  rl::GUIStyle onStyle, offStyle;  // a switch that is on, and one that is off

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
