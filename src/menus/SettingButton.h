#pragma once
// The settings button of a screen-texture menu: hover images and the click, nothing else of its
// own; what it opens is bound to it by the scene.

#include "menus/ScreenButton.h"

class SettingButton : public ScreenButton {};
