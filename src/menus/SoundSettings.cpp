#include "menus/SoundSettings.h"

#include "progress/Keys.h"

using namespace rl;

namespace {

bool IsOn(std::string_view key) { return Prefs::GetInt(key) == 1; }

// On becomes 2; anything else (off, or never written) becomes 1.
void Flip(std::string_view key) { Prefs::SetInt(key, IsOn(key) ? 2 : 1); }

}  // namespace

void SoundSettings::Update() { Refresh(); }

void SoundSettings::open() {
  gameObject().SetActive(true);
  Refresh();
}

void SoundSettings::close() { gameObject().SetActive(false); }

void SoundSettings::switchFX() {
  Flip(keys::FX);
  Refresh();
}

void SoundSettings::switchClicks() {
  Flip(keys::soundfx);
  Refresh();
}

void SoundSettings::switchMusic() {
  Flip(keys::Music);
  Refresh();
}

void SoundSettings::Refresh() {
  const auto show = [this](const Ref<UIButton>& button, std::string_view key) {
    UIButton* b = button.get();
    if (!b) return;
    const bool on = IsOn(key);
    b->label = on ? "ON" : "OFF";
    b->style = on ? onStyle : offStyle;
  };
  show(fxSwitch, keys::FX);
  show(clickSwitch, keys::soundfx);
  show(musicSwitch, keys::Music);
}
