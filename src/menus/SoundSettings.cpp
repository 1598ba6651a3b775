/*
 * Turns presses on the settings panel into stored preferences and shows them back. Each switch or
 * step operation writes its key through Prefs and then calls Refresh, which rereads the store and
 * sets labels and styles. Update runs the same Refresh, so the store stays the one source of what
 * is shown.
 */
#include "menus/SoundSettings.h"

#include <algorithm>
#include <string>

#include "platform/render/Rendering.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

bool IsOn(std::string_view key) { return Prefs::GetInt(key) == 1; }

// On becomes 2; anything else (off, or never written) becomes 1.
void Flip(std::string_view key) { Prefs::SetInt(key, IsOn(key) ? 2 : 1); }

// Vibration starts on; flipping writes 2 or 1.
bool VibrationOn() { return keys::VibrationOn(Prefs::GetInt(keys::Vibration)); }

int LookSpeed() { return keys::LookSpeedPercent(Prefs::GetInt(keys::LookSpeed)); }
void StepLookSpeed(int by) {
  // Steps from the percentage LookSpeed derives, not the raw stored number; a press at either
  // limit stores that limit again.
  Prefs::SetInt(keys::LookSpeed, std::clamp(LookSpeed() + by, keys::kLookSpeedSlowest, keys::kLookSpeedFastest));
}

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

void SoundSettings::switchVibration() {
  // Flip would not do here: it takes a key never written for off and stores 1, so the first press
  // would leave vibration on.
  Prefs::SetInt(keys::Vibration, VibrationOn() ? 2 : 1);
  Refresh();
}

void SoundSettings::lookSlower() {
  StepLookSpeed(-kLookSpeedStep);
  Refresh();
}

void SoundSettings::lookFaster() {
  StepLookSpeed(kLookSpeedStep);
  Refresh();
}

void SoundSettings::switchQuality() {
  // The remainder wraps HIGH back to AUTO: (3 + 1) % 4 is 0.
  const int next = (keys::QualityTierOf(Prefs::GetInt(keys::Quality)) + 1) % 4;
  Prefs::SetInt(keys::Quality, next);
  QualityAutomatic() = next == 0;
  // AUTO sets only the flag above; the tier keeps its last value instead of becoming 0.
  if (next != 0) QualityTier() = next;
  Refresh();
}

void SoundSettings::Refresh() {
  const auto show = [this](const Ref<UIButton>& button, bool on) {
    UIButton* b = button.get();
    if (!b) return;
    b->label = on ? "ON" : "OFF";
    b->style = on ? onStyle : offStyle;
  };
  show(fxSwitch, IsOn(keys::FX));
  show(clickSwitch, IsOn(keys::soundfx));
  show(musicSwitch, IsOn(keys::Music));
  show(vibrationSwitch, VibrationOn());
  if (UIText* text = lookSpeedText.get()) text->text = std::to_string(LookSpeed()) + "%";
  if (UIButton* b = qualitySwitch.get()) {
    static const char* const kNames[] = {"AUTO", "LOW", "MEDIUM", "HIGH"};
    b->label = kNames[keys::QualityTierOf(Prefs::GetInt(keys::Quality))];
  }
}
