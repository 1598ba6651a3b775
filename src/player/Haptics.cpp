#include "player/Haptics.h"

#include "platform/Platform.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
bool VibrationOn() { return keys::VibrationOn(Prefs::GetInt(keys::Vibration)); }
}  // namespace

void Haptics::Fire() {
  if (VibrationOn()) Platform::Vibrate(kFireMilliseconds);
}

void Haptics::Bite() {
  const double now = Time::timeAsDouble();
  // A clock behind the last bite is a new run of the game's clock (a fresh engine): a new bite.
  const bool sameBite = now >= lastBiteAt && now - lastBiteAt < kBiteGapSeconds;
  lastBiteAt = now;
  if (!sameBite && VibrationOn()) Platform::Vibrate(kBiteMilliseconds);
}
