#pragma once
// The hunt button of a screen-texture menu: on start it turns sound effects on and the time
// scale back to 1; on press (after the click) it raises the loading picture and opens animal
// selection.

#include "menus/ScreenButton.h"

class PlayButton : public ScreenButton {
 public:
  void Start() override;

 protected:
  void Pressed() override;
};
