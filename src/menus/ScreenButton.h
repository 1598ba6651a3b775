#pragma once
// A menu button on a screen-texture element: it shows normalTexture, hoverTexture while the
// pointer is over it, and on press plays btnClick once when "soundfx" reads 1, then calls the
// operations the scene binds to it. PlayButton, MoreButton, RateButton, SettingButton and
// WeaponButton are such buttons with a press of their own; the plain class serves a button
// that only carries bindings.
//
// The element and the audio source are the ones on the same object.

#include <functional>
#include <vector>

#include "platform/Platform.h"

class ScreenButton : public rl::Component {
 public:
  // Scene values
  rl::Texture normalTexture, hoverTexture;
  rl::AudioClip btnClick;
  std::vector<std::function<void()>> onPress;  // bound by the scene, called after the button's own press

  // Lifecycle and pointer events
  void Start() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnPointerDown() override;

 protected:
  virtual void Pressed() {}  // what this kind of button does after the click

 private:
  void Show(const rl::Texture& texture);
};
