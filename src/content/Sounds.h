#pragma once
// The game's sound clips by name. The sound device synthesizes each one from its name.

#include "platform/audio/Audio.h"

namespace sounds {
inline const rl::AudioClip ButtonClick{"button_click", 0.08f};
inline const rl::AudioClip MissionComplete{"mission_complete", 1.6f};
inline const rl::AudioClip MissionFailed{"mission_failed", 1.4f};
inline const rl::AudioClip TimerBeep{"timer_beep", 0.5f};
}  // namespace sounds
