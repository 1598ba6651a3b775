#pragma once
// The menu's settings panel: switches for sound effects ("FX"), button clicks ("soundfx"), music
// ("Music") and vibration ("Vibration"), each writing 1 for on and 2 for off and showing the state
// the store holds now, the look speed ("LookSpeed"), a percentage stepped by − and +, and the
// quality of the 3D view ("Quality"), AUTO, LOW, MEDIUM or HIGH in turn (AUTO lets the game
// choose from its frames' times; the choice applies at once). The menu
// music follows "Music" by itself (bgmusic reads it every frame); the look reads its speed every
// frame and the rifle and the bites read the vibration switch when they buzz.
//
// The component sits on the panel object. The back key closes the panel (the recipe binds close
// to the panel's back operation): the panel is modal, so that press reaches nothing beneath it.

#include "platform/Platform.h"

class SoundSettings : public rl::Component {
 public:
  // Look speed steps between its slowest and fastest (percent)
  static constexpr int kLookSpeedStep = 25;

  // Scene values
  rl::Ref<rl::UIButton> fxSwitch, clickSwitch, musicSwitch, vibrationSwitch, qualitySwitch;
  rl::Ref<rl::UIText> lookSpeedText;  // the look speed as "100%"
  rl::GUIStyle onStyle, offStyle;     // a switch that is on, and one that is off

  void Update() override;  // keeps the switches showing the stored state

  // Operations bound to the panel's buttons (and open to the settings button)
  void open();
  void close();
  void switchFX();
  void switchClicks();
  void switchMusic();
  void switchVibration();
  void lookSlower();  // one step down, not below the slowest
  void lookFaster();  // one step up, not above the fastest
  void switchQuality();  // AUTO → LOW → MEDIUM → HIGH → AUTO

 private:
  void Refresh();
};
