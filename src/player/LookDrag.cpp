/*
 * Turns the stored look-speed percentage into a degrees-per-pixel factor, reading the setting
 * afresh at each call.
 */
#include "player/LookDrag.h"

#include "platform/Platform.h"
#include "progress/Keys.h"

namespace look {

float DegreesPerDragPixel() {
  const float speed = static_cast<float>(keys::LookSpeedPercent(rl::Prefs::GetInt(keys::LookSpeed))) / 100;
  return speed * kDragFrameSeconds * rl::Time::timeScale() / rl::GUI::ReferenceScale();
}

}  // namespace look
