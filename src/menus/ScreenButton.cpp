#include "menus/ScreenButton.h"

#include "progress/Keys.h"

using namespace rl;

void ScreenButton::Start() { Show(normalTexture); }

void ScreenButton::OnPointerEnter() { Show(hoverTexture); }

void ScreenButton::OnPointerExit() { Show(normalTexture); }

void ScreenButton::OnPointerDown() {
  if (Prefs::GetInt(keys::soundfx) == 1)
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnClick);
  Pressed();
  // A copy: a bound operation may load a scene or change the bindings.
  const auto bound = onPress;
  for (const auto& operation : bound)
    if (operation) operation();
}

void ScreenButton::Show(const Texture& texture) {
  if (auto* image = GetComponent<ScreenTexture>()) image->texture = texture;
}
